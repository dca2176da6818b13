/*
 * Drives the mode list with scripted keys and checks the bytes on the serial line and the texts on
 * row 23. Keys are queued first, then SelectMode runs until it reads Escape, because choosing a
 * mode leaves the list open. The fixture's station keeps its menus, status texts and sent bytes
 * from call to call inside one test: the loop has to reset them, while the status line test builds
 * on them.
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

class SelectModeTest : public testing::StationTest {};

// The cursor passes over separators and wraps round: two Downs from LSB reach CW-W, code 2, and
// one Up from LSB reaches FM, code 5.
TEST_F(SelectModeTest, EachModeSendsItsCommandByCursorOrHotKey) {
  const struct {
    const char* name;
    std::vector<platform::Key> keys;  // from entry 1; a hot key chooses at once
    std::uint8_t code;
    const char* text;
  } cases[] = {
      {"LSB by Return", {kReturnKey}, 0, " LSB "},
      {"USB by Down", {kDownKey, kReturnKey}, 1, " USB "},
      {"W-CW over the separator", {kDownKey, kDownKey, kReturnKey}, 2, " CW-W"},
      {"N-CW", {kDownKey, kDownKey, kDownKey, kReturnKey}, 3, " CW-N"},
      {"AM over the separator", {kDownKey, kDownKey, kDownKey, kDownKey, kReturnKey}, 4, "  AM "},
      {"FM by Up from entry 1", {kUpKey, kReturnKey}, 5, "  FM "},
      {"L", {platform::CharKey('L')}, 0, " LSB "},
      {"u", {platform::CharKey('u')}, 1, " USB "},
      {"W", {platform::CharKey('W')}, 2, " CW-W"},
      {"n", {platform::CharKey('n')}, 3, " CW-N"},
      {"A", {platform::CharKey('A')}, 4, "  AM "},
      {"f", {platform::CharKey('f')}, 5, "  FM "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every list starts on entry 1: Return and Escape leave the start alone,
    // a hot key makes its entry the start, so it is put back here.
    station.menus.modeMenu.selection = 0;
    station.menus.modeMenu.defaultEntry = 1;
    // The check below compares the whole byte log, so the command of the previous case must not
    // still be in it.
    m.serial.bytes.clear();
    for (platform::Key key : c.keys) m.keyboard.Push(key);
    m.keyboard.Push(kEscapeKey);
    SelectMode(station);
    EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x00, 0x00, c.code, 0x0C, 0x0D}));
    // Seven cells of label and five of mode text fill columns 25 to 36 exactly.
    EXPECT_EQ(RowText(m.page, 23, 25, 36), std::string(" Mode: ") + c.text);
    for (int col = 25; col <= 36; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), 0x17) << col;
    EXPECT_EQ(station.video.stack.level, 1);
  }
}

TEST_F(SelectModeTest, SeveralModesInARowWithoutLeavingTheList) {
  RunWithKeys(SelectMode, {kDownKey, kReturnKey, platform::CharKey('A'), kEscapeKey});
  EXPECT_EQ(Commands(), (std::vector<Bytes>{{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}, {0x00, 0x00, 0x00, 0x04, 0x0C, 0x0D}}));
  EXPECT_EQ(RowText(m.page, 23, 25, 36), " Mode:   AM ");
}

TEST_F(SelectModeTest, StatusLineKeepsFrequencyAndVfoTexts) {
  RunWithKeys(SelectMode, {kReturnKey, kEscapeKey});
  EXPECT_EQ(RowText(m.page, 23, 1, 50), testing::RowWith({{5, " QRG: "}, {25, " Mode:  LSB "}}));

  // Takes the place of a frequency entered earlier; the next command passes an empty frequency and
  // so has to show this one.
  station.lastFrequencyText = " 14.25";
  SendCatCommand(station, "", "", "VFO B", protocol::VfoCommand(1));
  RunWithKeys(SelectMode, {platform::CharKey('F'), kEscapeKey});
  EXPECT_EQ(RowText(m.page, 23, 1, 50), testing::RowWith({{5, " QRG:  14.25"}, {25, " Mode:   FM "}, {45, "VFO B"}}));
}

}  // namespace
}  // namespace ft757::cat
