/*
 * Writes, recolours, centres and titles text on a test page and reads the cells back. The text
 * functions take a page position, or find one from the window on top of the stack, and write
 * straight into the page with the attribute they are given or the window's own. Rows and columns
 * count from 1.
 */
#include <gtest/gtest.h>

#include "doubles/test_machine.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::windows {
namespace {

using testing::AttrAt;
using testing::CharAt;
using testing::RowText;
using testing::Snapshot;

class TextOpsTest : public ::testing::Test {
 protected:
  TextOpsTest() : video(m.page, m.console) { InitWindowStack(video); }
  // Members are built in the order they are declared, and video is made from this machine's page
  // and console, so m has to stay ahead of it.
  testing::TestMachine m;
  Video video;
};

TEST_F(TextOpsTest, PutTextWritesBytesAsGlyphsAndLeavesCursorAndColour) {
  m.console.SetCursor(2, 2);
  PutText(video, 5, 10, "\xCD\x10", 0x1E);
  EXPECT_EQ(m.page.At(5, 10), platform::MakeCell(0xCD, 0x1E));
  EXPECT_EQ(m.page.At(5, 11), platform::MakeCell(0x10, 0x1E));
  EXPECT_EQ(m.console.CursorRow(), 2);
  EXPECT_EQ(m.console.CursorCol(), 2);
  EXPECT_EQ(m.console.TextAttr(), 0x07);
}

TEST_F(TextOpsTest, PutTextEmptyChangesNothingAndLongTextRunsOn) {
  const auto before = Snapshot(m.page);
  PutText(video, 5, 10, "", 0x1E);
  EXPECT_EQ(Snapshot(m.page), before);

  // Three characters fill columns 78 to 80 and the other two go on at column 1 of the next row.
  PutText(video, 5, 78, "abcde", 0x1E);
  EXPECT_EQ(RowText(m.page, 5, 78, 80), "abc");
  EXPECT_EQ(RowText(m.page, 6, 1, 2), "de");
}

TEST_F(TextOpsTest, PutTextPastTheLastCellIsDropped) {
  PutText(video, 25, 79, "xyz", 0x70);
  EXPECT_EQ(RowText(m.page, 25, 79, 80), "xy");
  PutText(video, 30, 1, "far away", 0x70);  // nothing to see, nothing broken
}

TEST_F(TextOpsTest, PaintAttrRecoloursAndKeepsCharacters) {
  PutText(video, 4, 3, "Hello", 0x17);
  // Two rows by three columns from row 4, column 4: columns 4 to 6 on rows 4 and 5.
  PaintAttr(video, 4, 4, 2, 3, 0x70);
  EXPECT_EQ(RowText(m.page, 4, 3, 7), "Hello");
  const std::uint8_t expected[] = {0x17, 0x70, 0x70, 0x70, 0x17};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(AttrAt(m.page, 4, 3 + i), expected[i]) << i;
  EXPECT_EQ(AttrAt(m.page, 5, 4), 0x70);
  EXPECT_EQ(CharAt(m.page, 5, 4), ' ');
}

TEST_F(TextOpsTest, CentreTextStartsWhereTheFormulaSays) {
  struct Case { int length, column; };
  // The start is 40 less half the length, rounded down: 39 gives 40 - 19 = 21 and 53 gives 40 - 26
  // = 14.
  const Case cases[] = {{39, 21}, {40, 20}, {41, 20}, {53, 14}};
  for (const Case& c : cases) {
    m.console.Clear();
    CentreText(video, 25, 1, 80, std::string(static_cast<std::size_t>(c.length), 'x'), 0x7E);
    EXPECT_EQ(CharAt(m.page, 25, c.column - 1), ' ') << c.length;
    EXPECT_EQ(CharAt(m.page, 25, c.column), 'x') << c.length;
    EXPECT_EQ(AttrAt(m.page, 25, c.column), 0x7E) << c.length;
  }
}

TEST_F(TextOpsTest, CentreInWindowUsesTheCurrentWindow) {
  OpenWindow(video, 3, 30, 10, 25, 0x17, 0x1F, 10, 8, 1);
  // Row 2 counts from the frame's top row, so it is page row 3 + 2 = 5. The column is 30 + 12 - 4
  // = 38.
  CentreInWindow(video, 2, "A - VFO ");
  EXPECT_EQ(CharAt(m.page, 5, 37), ' ');
  EXPECT_EQ(RowText(m.page, 5, 38, 45), "A - VFO ");
  EXPECT_EQ(AttrAt(m.page, 5, 38), 0x17);
}

TEST_F(TextOpsTest, WindowTitlePlacements) {
  OpenWindow(video, 8, 8, 10, 68, 0x5F, 0x5F, 2, 0, 1);
  struct Case { int placement, row, column; };
  // The frame spans columns 8 to 75 and rows 8 to 17. Side titles keep two columns from the
  // corner, and the middle one starts at 8 + 34 - 5 = 37.
  const Case cases[] = {{1, 8, 10}, {2, 8, 37}, {3, 8, 64}, {4, 17, 10}, {5, 17, 37}, {6, 17, 64}};
  for (const Case& c : cases) {
    WindowTitle(video, c.placement, 0x4F, " Frequenz ");
    EXPECT_EQ(RowText(m.page, c.row, c.column, c.column + 9), " Frequenz ") << c.placement;
    EXPECT_EQ(AttrAt(m.page, c.row, c.column), 0x4F) << c.placement;
  }
  CloseWindow(video);
  OpenWindow(video, 8, 8, 10, 68, 0x5F, 0x5F, 2, 0, 1);
  WindowTitle(video, 2, 0x5F, " INFO ");
  EXPECT_EQ(RowText(m.page, 8, 39, 44), " INFO ");
  EXPECT_EQ(CharAt(m.page, 8, 38), 0xCD);
}

}  // namespace
}  // namespace ft757::windows
