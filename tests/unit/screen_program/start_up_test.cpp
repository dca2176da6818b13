/*
 * Runs StartUp on a test machine and compares all 80 x 25 cells, character and colour, with the
 * expected frame. It then checks the state handed on to the main loop: one open window, the cursor
 * inside it, and nothing sent.
 */
#include <gtest/gtest.h>

#include "doubles/test_machine.h"
#include "screen_program/screen_program.h"

namespace ft757::screen_program {
namespace {

using testing::AttrAt;
using testing::CharAt;

// The fixed screen after start-up, cell by cell: the menu-bar window on rows
// 1-3, the work frame down to row 21 sharing row 3, rows 22-25 as cleared.
TEST(StartUp, DrawsTheFrameTable) {
  testing::TestMachine m;
  cat::Station station(m.machine);
  StartUp(station);

  auto expectCell = [&](int row, int col, std::uint8_t ch, std::uint8_t attr) {
    EXPECT_EQ(CharAt(m.page, row, col), ch) << "row " << row << " col " << col;
    EXPECT_EQ(AttrAt(m.page, row, col), attr) << "row " << row << " col " << col;
  };
  auto expectEdge = [&](int row, std::uint8_t left, std::uint8_t right) {
    expectCell(row, 1, left, 0x1F);
    for (int col = 2; col <= 79; ++col) expectCell(row, col, 0xCD, 0x1F);
    expectCell(row, 80, right, 0x1F);
  };
  expectEdge(1, 0xC9, 0xBB);
  // Row 3 has junctions instead of corners, because the bar's window and the work frame share this
  // edge.
  expectEdge(3, 0xCC, 0xB9);
  expectEdge(21, 0xC8, 0xBC);
  // Steps from row 2 straight to row 4, as row 3 is an edge and was checked above.
  for (int row = 2; row <= 20; row += (row == 2 ? 2 : 1)) {
    expectCell(row, 1, 0xBA, 0x1F);
    for (int col = 2; col <= 79; ++col) expectCell(row, col, ' ', 0x17);
    expectCell(row, 80, 0xBA, 0x1F);
  }
  for (int row = 22; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) expectCell(row, col, ' ', 0x07);
  }

  EXPECT_EQ(station.video.stack.level, 1);
  EXPECT_EQ(m.console.CursorRow(), 2);
  EXPECT_EQ(m.console.CursorCol(), 2);
  EXPECT_EQ(m.console.TextAttr(), 0x17);
  // The window entry keeps the colour from before it was opened, 0x07, while the console now
  // writes in 0x17.
  EXPECT_EQ(station.video.stack.windows[0].textAttr, 0x07);
  EXPECT_TRUE(m.serial.bytes.empty());
}

}  // namespace
}  // namespace ft757::screen_program
