/*
 * Runs the frequency dialog against a simulated machine and checks its window, the bytes sent, the
 * status line and the screen left behind. EnterFrequency returns only when the dialog is done, so
 * the tests look at the open dialog from the onAwait hook, which runs when it waits with no key
 * queued. The hook has to record the state first and queue keys afterwards, since those keys move
 * the dialog on. RunWithLines does this for whole lines and collects the states in waits; two
 * tests set hooks of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cat/radio_functions.h"
#include "station_fixture.h"

namespace ft757::cat {
namespace {

using testing::AttrAt;
using testing::Bytes;
using testing::CharAt;
using testing::RowText;
using testing::Snapshot;

// What the dialog looks like each time it waits for the user.
struct AtWait {
  int level = 0;
  std::string entryRow;  // row 13, columns 39-74
  int cursorRow = 0;
  int cursorCol = 0;
  bool cursorVisible = false;
  int beeps = 0;
  std::size_t bytesSent = 0;
};

class EnterFrequencyTest : public testing::StationTest {
 protected:
  // Types one line each time the dialog waits with nothing queued.
  void RunWithLines(std::vector<std::string> lines) {
    std::size_t next = 0;
    // The hook keeps its own copy of the lines and its own counter, hence mutable; a later call of
    // RunWithLines replaces it and starts from the first line again.
    m.wait.onAwait = [this, lines, next]() mutable {
      waits.push_back({station.video.stack.level, RowText(m.page, 13, 39, 74), m.console.CursorRow(),
                       m.console.CursorCol(), m.console.CursorVisible(), m.speaker.beeps, m.serial.bytes.size()});
      if (next < lines.size()) m.keyboard.Type(lines[next++]);
    };
    EnterFrequency(station);
  }

  std::vector<AtWait> waits;
};

TEST_F(EnterFrequencyTest, DialogWindowTitlePromptAndEntryField) {
  std::vector<platform::Cell> dialog;
  m.wait.onAwait = [&] {
    // The picture is kept here because the window is closed again by the time EnterFrequency
    // returns.
    dialog = Snapshot(m.page);
    m.keyboard.Type("14.25\r");
  };
  EnterFrequency(station);
  ASSERT_FALSE(dialog.empty());
  auto at = [&](int row, int col) { return dialog[static_cast<std::size_t>(m.page.IndexOf(row, col))]; };
  auto text = [&](int row, int first, int last) {
    std::string s;
    for (int col = first; col <= last; ++col) s.push_back(static_cast<char>(platform::CellChar(at(row, col))));
    return s;
  };
  for (int row = 8; row <= 17; ++row) {
    for (int col = 8; col <= 75; ++col) ASSERT_EQ(platform::CellAttr(at(row, col)), 0x5F) << row << "," << col;
  }
  EXPECT_EQ(platform::CellChar(at(8, 8)), 0xC9);
  EXPECT_EQ(platform::CellChar(at(17, 75)), 0xBC);
  EXPECT_EQ(platform::CellChar(at(13, 75)), 0xBA);
  // The title's ten characters fill columns 37-46, the middle of the window's columns 8-75, with
  // the frame's line going on at both sides.
  EXPECT_EQ(text(8, 36, 47), "\xCD Frequenz \xCD");
  EXPECT_EQ(text(11, 27, 56), " Bitte die Frequenz eingeben: ");
  EXPECT_EQ(text(13, 9, 74), std::string(66, ' '));
  // The shadow darkens the two columns left of the window and the row below.
  EXPECT_EQ(platform::CellAttr(at(12, 6)), 0x00);
  EXPECT_EQ(platform::CellAttr(at(18, 60)), 0x00);
}

TEST_F(EnterFrequencyTest, TypedFrequencyIsSentAndShownInTheDialogColour) {
  const auto before = Snapshot(m.page);
  RunWithLines({"14.25\r"});

  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].level, 2);
  EXPECT_EQ(waits[0].cursorRow, 13);
  EXPECT_EQ(waits[0].cursorCol, 39);
  EXPECT_TRUE(waits[0].cursorVisible);

  // The first four bytes hold the frequency in units of 10 Hz, two decimal digits a byte, lowest
  // pair first: 14.25 MHz is 01425000, sent as 00 50 42 01.
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D}));
  EXPECT_EQ(RowText(m.page, 23, 1, 24), "     QRG:  14.25        ");
  for (int col = 5; col <= 17; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), 0x5F) << col;
  EXPECT_EQ(RowText(m.page, 23, 25, 31), " Mode: ");
  // The text keeps its leading blank, which gives the second blank after "QRG:" in the status
  // line.
  EXPECT_EQ(station.lastFrequencyText, " 14.25");
  EXPECT_EQ(m.speaker.beeps, 0);

  // Closed again: the menu-bar window is current and the screen is as before,
  // but for the status line.
  EXPECT_EQ(station.video.stack.level, 1);
  EXPECT_FALSE(m.console.CursorVisible());
  const auto after = Snapshot(m.page);
  for (int row = 1; row <= 25; ++row) {
    if (row == 23) continue;
    for (int col = 1; col <= 80; ++col) {
      const auto i = static_cast<std::size_t>(m.page.IndexOf(row, col));
      ASSERT_EQ(after[i], before[i]) << row << "," << col;
    }
  }
}

TEST_F(EnterFrequencyTest, RejectedLineBeepsAndOpensAFreshDialogWithoutSending) {
  // The last entry is rejected as an empty line: Escape clears "14.25" before Return ends it.
  const char* const rejected[] = {"0.1499999\r", "29.99999\r", "\r", "abc\r", "-7.05\r", "1E39\r", "14.25\x1b\r"};
  for (const char* line : rejected) {
    SCOPED_TRACE(line);
    // The same machine and station serve all the entries, so what the entry before left behind is
    // cleared first.
    m.serial.bytes.clear();
    m.speaker.beeps = 0;
    waits.clear();
    RunWithLines({line, "7.05\r"});

    ASSERT_EQ(waits.size(), 2u);
    // The second wait is recorded before "7.05" is typed, so its beep and its missing bytes belong
    // to the rejected line alone.
    EXPECT_EQ(waits[1].beeps, 1);
    EXPECT_EQ(waits[1].bytesSent, 0u);
    EXPECT_EQ(waits[1].level, 2);
    EXPECT_EQ(waits[1].entryRow, std::string(36, ' '));
    EXPECT_EQ(waits[1].cursorCol, 39);
    EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x50, 0x70, 0x00, 0x0A, 0x0D}));
    EXPECT_EQ(RowText(m.page, 23, 5, 15), " QRG:  7.05");
    EXPECT_EQ(station.video.stack.level, 1);
  }
}

TEST_F(EnterFrequencyTest, LongEntryScrollsWithoutTouchingTheFrame) {
  // Fed key by key, so the field can be checked after each one.
  const std::string line = "14.25" + std::string(60, 'x') + "\r";
  std::size_t next = 0;
  m.wait.onAwait = [&] {
    if (next > 0) {
      EXPECT_EQ(m.page.At(13, 75), platform::MakeCell(0xBA, 0x5F)) << next;
      // After five keys the cursor is at column 44; from the 35th key on it stays at 74, the last
      // column of the field, while the text scrolls.
      EXPECT_EQ(m.console.CursorCol(), 39 + static_cast<int>(std::min<std::size_t>(next, 35))) << next;
    }
    if (next < line.size()) m.keyboard.Push(platform::CharKey(static_cast<std::uint8_t>(line[next++])));
  };
  EnterFrequency(station);
  EXPECT_EQ(next, line.size());
  // The x characters behind the number do not get the line rejected: 14.25 is sent.
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D}));
}

TEST_F(EnterFrequencyTest, CharactersBeyond255AreNotStored) {
  // 300 ones keep 255; 253 Backspaces then leave "11". Had all 300 been kept,
  // 47 ones would be left, far out of range.
  RunWithLines({std::string(300, '1') + std::string(253, '\b') + "\r"});
  // The "11" that is left goes out as 11 MHz: 01100000 in units of 10 Hz, lowest pair first.
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x00, 0x10, 0x01, 0x0A, 0x0D}));
  EXPECT_EQ(m.speaker.beeps, 0);
}

}  // namespace
}  // namespace ft757::cat
