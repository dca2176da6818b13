/*
 * Tests the step list, which has two kinds of entry. Single steps up or down are sent at once,
 * while the two stepping rules first show a notice in a window of its own, pause, close it and
 * then send. The tests look inside that sequence through hooks: onAwait runs when the program
 * waits for a key and onPause while the notice stands. Both act on the same keyboard, page and
 * byte log that the checks read afterwards.
 */
#include <gtest/gtest.h>

#include "cat/radio_functions.h"
#include "cat/send_cat_command.h"
#include "station_fixture.h"

namespace ft757::cat {
namespace {

using namespace testing::list_keys;
using testing::AttrAt;
using testing::Bytes;
using testing::RowText;
using testing::RowWith;
using testing::Snapshot;

class StepBandTest : public testing::StationTest {};

const Bytes kUp{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D};
const Bytes kDown{0x00, 0x00, 0x00, 0x00, 0x08, 0x0D};

TEST_F(StepBandTest, UpAndDownStepWithoutTouchingTheFrequencyField) {
  // The parameter bytes hold decimal digit pairs, lowest first: 00 50 42 01 reads backwards as 01
  // 42 50 00, which is 14.25 MHz in units of 10 Hz.
  SendCatCommand(station, " 14.25", " USB ", "VFO A", protocol::FrequencyCommand({0x00, 0x50, 0x42, 0x01}));
  const std::string status = RowText(m.page, 23, 1, 50);
  m.serial.bytes.clear();
  // The two hot keys step up twice. Down and Up then cancel out, so Return steps up a third time,
  // and the cursor stays there for Down and Return to step down.
  RunWithKeys(StepBand, {platform::CharKey('U'), platform::CharKey('u'), kDownKey, kUpKey, kReturnKey, kDownKey,
                         kReturnKey, kEscapeKey});
  EXPECT_EQ(Commands(), (std::vector<Bytes>{kUp, kUp, kUp, kDown}));
  EXPECT_EQ(RowText(m.page, 23, 1, 50), status);
  EXPECT_TRUE(m.clock.pauses.empty());
  EXPECT_EQ(station.lastFrequencyText, " 14.25");
}

TEST_F(StepBandTest, SteppingRuleIsSentOnlyAfterItsNoticeHasBeenShown) {
  const struct {
    const char* name;
    int entry;
    const char* notice;
    int firstCol;
    Bytes bytes;
  } cases[] = {
      {"Amateurband", 1, "Frequenzspr\x81nge sind jetzt auf Amateurb\x84nder beschr\x84nkt!", 14,
       {0x00, 0x00, 0x00, 0x01, 0x0D, 0x0D}},
      {"Gesamt", 2, "Frequenzspr\x81nge in 500kHz-Schritten", 25, {0x00, 0x00, 0x00, 0x00, 0x0D, 0x0D}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.serial.bytes.clear();
    m.clock.pauses.clear();
    // The list opens on the entry, so its mark stands on the same row before
    // and after the choice.
    station.menus.stepMenu.selection = c.entry;
    std::vector<platform::Cell> listShown;
    bool paused = false;
    // Keys are pushed at the wait itself so that the screen can be examined first. An empty
    // listShown marks the first wait; the second compares rows 1 to 22, leaving out row 23 because
    // the command has changed it.
    m.wait.onAwait = [&] {
      // The list before the choice; after it the list must look the same again.
      if (listShown.empty()) {
        listShown = Snapshot(m.page);
        m.keyboard.Push(kReturnKey);
      } else {
        for (int row = 1; row <= 22; ++row) {
          for (int col = 1; col <= 80; ++col) {
            const auto i = static_cast<std::size_t>(m.page.IndexOf(row, col));
            ASSERT_EQ(m.page.Read(static_cast<int>(i)), listShown[i]) << row << "," << col;
          }
        }
        m.keyboard.Push(kEscapeKey);
      }
    };
    m.clock.onPause = [&](int) {
      paused = true;
      EXPECT_TRUE(m.serial.bytes.empty());
      // The list and the notice lie on top of the base level of 1.
      EXPECT_EQ(station.video.stack.level, 3);
      // Each character is one byte and one cell: the second notice has 35 and starts in column 25,
      // so it ends in column 59.
      const int lastCol = c.firstCol + static_cast<int>(std::string(c.notice).size()) - 1;
      EXPECT_EQ(RowText(m.page, 11, c.firstCol - 1, lastCol + 1), std::string(" ") + c.notice + " ");
      EXPECT_EQ(RowText(m.page, 8, 36, 47), "\xCD Speicher \xCD");
      EXPECT_EQ(m.page.At(8, 8), platform::MakeCell(0xC9, 0x5F));
      EXPECT_EQ(m.page.At(17, 75), platform::MakeCell(0xBC, 0x5F));
      for (int row = 8; row <= 17; ++row) {
        for (int col = 8; col <= 75; ++col) ASSERT_EQ(AttrAt(m.page, row, col), 0x5F) << row << "," << col;
      }
      EXPECT_EQ(AttrAt(m.page, 18, 6), 0x00);
    };
    StepBand(station);
    // Without this flag, the checks inside the hook would be skipped unnoticed if no pause took
    // place.
    EXPECT_TRUE(paused);
    EXPECT_EQ(m.clock.pauses, std::vector<int>{3});
    EXPECT_EQ(m.serial.bytes, c.bytes);
    // The notice was closed before the command: the status line has the list's colour.
    for (int col = 5; col <= 10; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), 0x17) << col;
    EXPECT_EQ(RowText(m.page, 23, 1, 50), RowWith({{5, " QRG: "}, {25, " Mode: "}}));
    EXPECT_EQ(station.video.stack.level, 1);
    // The hook refers to listShown, which ends with this pass of the loop.
    m.wait.onAwait = nullptr;
  }
}

TEST_F(StepBandTest, KeysTypedDuringTheNoticeActOnTheListAfterwards) {
  // Typed while the notice stands, D must survive its closing and then step down in the list, and
  // Escape must end the call.
  m.clock.onPause = [&](int) { m.keyboard.Push({platform::CharKey('D'), kEscapeKey}); };
  RunWithKeys(StepBand, {kReturnKey});
  EXPECT_EQ(Commands(), (std::vector<Bytes>{{0x00, 0x00, 0x00, 0x01, 0x0D, 0x0D}, kDown}));
  EXPECT_EQ(m.keyboard.Pending(), 0u);
}

}  // namespace
}  // namespace ft757::cat
