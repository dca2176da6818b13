/*
 * Checks the VFO list: the two VFO entries send a fixed command, while the split entry alternates
 * between on and off. That alternation depends on what the transmitter has recorded as sent, so it
 * carries on from one SelectVfo call to the next. As in the other list tests, the queued keys must
 * finish with Escape for the call to return.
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

class SelectVfoTest : public testing::StationTest {};

// The fourth byte carries the choice and the fifth the command, 0x05 for the VFO and 0x01 for
// split; 0x0D closes the block.
const Bytes kVfoA{0x00, 0x00, 0x00, 0x00, 0x05, 0x0D};
const Bytes kVfoB{0x00, 0x00, 0x00, 0x01, 0x05, 0x0D};
const Bytes kSplitOn{0x00, 0x00, 0x00, 0x01, 0x01, 0x0D};
const Bytes kSplitOff{0x00, 0x00, 0x00, 0x00, 0x01, 0x0D};

TEST_F(SelectVfoTest, EachEntrySendsItsCommandByCursorOrHotKey) {
  const struct {
    const char* name;
    std::vector<platform::Key> keys;  // from entry 1
    Bytes bytes;
    const char* text;
  } cases[] = {
      {"A by Return", {kReturnKey}, kVfoA, "VFO A"},
      {"B by Down", {kDownKey, kReturnKey}, kVfoB, "VFO B"},
      {"A by hot key", {platform::CharKey('a')}, kVfoA, "VFO A"},
      {"B by hot key", {platform::CharKey('B')}, kVfoB, "VFO B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    station.menus.vfoMenu.selection = 0;
    station.menus.vfoMenu.defaultEntry = 1;
    m.serial.bytes.clear();
    for (platform::Key key : c.keys) m.keyboard.Push(key);
    m.keyboard.Push(kEscapeKey);
    SelectVfo(station);
    EXPECT_EQ(m.serial.bytes, c.bytes);
    EXPECT_EQ(RowText(m.page, 23, 45, 49), c.text);
    for (int col = 45; col <= 49; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), 0x17) << col;
  }
  // Four plain VFO choices have gone out by now, and none of them may count as a split choice.
  EXPECT_FALSE(station.transmitter.Sent().split);
}

TEST_F(SelectVfoTest, SplitAlternatesAcrossChoicesAndCalls) {
  // On by the cursor, then off by hot key in the same call; VFO B between two
  // split choices changes nothing; then on again in a later call.
  RunWithKeys(SelectVfo, {kUpKey, kReturnKey, platform::CharKey('s'), kEscapeKey});
  EXPECT_EQ(Commands(), (std::vector<Bytes>{kSplitOn, kSplitOff}));
  EXPECT_EQ(RowText(m.page, 23, 45, 49), "Split");
  // The status text reads "Split" after switching off as well as after switching on, so the state
  // has to be read from the transmitter.
  EXPECT_FALSE(station.transmitter.Sent().split);

  RunWithKeys(SelectVfo, {platform::CharKey('S'), platform::CharKey('B'), platform::CharKey('S'), kEscapeKey});
  RunWithKeys(SelectVfo, {platform::CharKey('S'), kEscapeKey});
  // Commands() still holds the pair from the first call. Five split choices in all give on, off,
  // on, off, on, with VFO B in between leaving the order undisturbed.
  EXPECT_EQ(Commands(), (std::vector<Bytes>{kSplitOn, kSplitOff, kSplitOn, kVfoB, kSplitOff, kSplitOn}));
  EXPECT_TRUE(station.transmitter.Sent().split);
  EXPECT_EQ(RowText(m.page, 23, 45, 49), "Split");
}

TEST_F(SelectVfoTest, StatusLineKeepsFrequencyAndModeTexts) {
  station.lastFrequencyText = " 7.05";
  SendCatCommand(station, "", " CW-W", "", protocol::ModeCommand(protocol::modes::kCwWide));
  RunWithKeys(SelectVfo, {kReturnKey, kEscapeKey});
  EXPECT_EQ(RowText(m.page, 23, 1, 50), RowWith({{5, " QRG:  7.05"}, {25, " Mode:  CW-W"}, {45, "VFO A"}}));
}

}  // namespace
}  // namespace ft757::cat
