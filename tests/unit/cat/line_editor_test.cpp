/*
 * Tests line input in three layers. EditLine takes a line and a key and gives back the new line,
 * so the first tests need no machine and feed it keys in a row. EchoLine draws a line into a field
 * of the screen, scrolling it when it is too long. ReadLine joins the two on a simulated machine,
 * taking keys until Return, and is checked both with keys queued beforehand and with keys that
 * arrive one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cat/line_editor.h"
#include "doubles/test_machine.h"

namespace ft757::cat {
namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::Key;
using platform::MakeCell;
namespace keys = platform::keys;

using testing::AttrAt;
using testing::CharAt;
using testing::RowText;

// Printable keys of a text, then the given keys.
std::vector<Key> Keys(const std::string& typed, std::initializer_list<Key> more = {}) {
  std::vector<Key> keys;
  // Going through unsigned char keeps code page letters such as 0x81 at 129 where plain char is
  // signed.
  for (unsigned char ch : typed) keys.push_back(CharKey(ch));
  keys.insert(keys.end(), more);
  return keys;
}

// Starts from an empty line and hands each result on to the next key, including keys that come
// after Return.
LineInput Feed(const std::vector<Key>& keys) {
  LineInput line;
  for (Key key : keys) line = EditLine(line, key);
  return line;
}

TEST(LineEditor, KeysEditTheLine) {
  const Key back = CharKey(keys::kBackspace);
  const Key left = ExtendedKey(keys::kLeft);
  const Key escape = CharKey(keys::kEscape);
  const Key enter = CharKey(keys::kReturn);
  // Left erases the last character just as Backspace does, and once Return has finished the line,
  // later keys leave it unchanged.
  const struct {
    const char* name;
    std::vector<Key> keys;
    std::string text;
    bool finished;
  } cases[] = {
      {"typed then Return", Keys("14.25", {enter}), "14.25", true},
      {"Backspace", Keys("14.255", {back}), "14.25", false},
      {"Left", Keys("14.255", {left}), "14.25", false},
      {"Backspace on an empty line", Keys("", {back, left}), "", false},
      {"Escape clears all", Keys("abc", {escape, CharKey('7')}), "7", false},
      {"Escape then Return", Keys("14.25", {escape, enter}), "", true},
      {"control characters", Keys("1", {CharKey(9), CharKey(10), CharKey(1), CharKey(0x7F), CharKey('4')}), "14",
       false},
      {"other extended keys",
       Keys("7", {ExtendedKey(keys::kRight), ExtendedKey(keys::kHome), ExtendedKey(keys::kDel),
                  ExtendedKey(keys::kUp), ExtendedKey(keys::kF1)}),
       "7", false},
      {"code page 437 letters", Keys("\x81\x84"), "\x81\x84", false},
      {"keys after Return", Keys("7", {enter, CharKey('1'), back}), "7", true},
  };
  for (const auto& c : cases) {
    const LineInput line = Feed(c.keys);
    EXPECT_EQ(line.text, c.text) << c.name;
    EXPECT_EQ(line.finished, c.finished) << c.name;
  }
}

TEST(LineEditor, KeepsAtMost255Characters) {
  LineInput line = Feed(Keys(std::string(300, '1')));
  EXPECT_EQ(line.text, std::string(255, '1'));
  line = EditLine(line, CharKey(keys::kBackspace));
  // Backspace has made room for one character: the 2 becomes the 255th and the 3 is dropped.
  line = EditLine(line, CharKey('2'));
  line = EditLine(line, CharKey('3'));
  EXPECT_EQ(line.text, std::string(254, '1') + "2");
}

class LineEchoTest : public ::testing::Test {
 protected:
  LineEchoTest() {
    // White on magenta gives attribute 5 * 16 + 15 = 0x5F, which ExpectField looks for in every
    // cell of the field.
    m.console.SetTextColour(15, 5);
    // Markers on both sides of the field, which the echo must never touch.
    m.page.Write(m.page.IndexOf(13, 38), MakeCell('|', 0x1F));
    m.page.Write(m.page.IndexOf(13, 75), MakeCell('|', 0x1F));
  }

  void Echo(const std::string& text) { EchoLine(m.console, field, LineInput{text, false}); }

  // Needs the text of all 36 cells, blanks included, so that characters left over from an earlier
  // echo show up as a failure.
  void ExpectField(const std::string& cells, int cursorCol) {
    EXPECT_EQ(RowText(m.page, 13, 39, 74), cells);
    for (int col = 39; col <= 74; ++col) EXPECT_EQ(AttrAt(m.page, 13, col), 0x5F) << col;
    EXPECT_EQ(m.page.At(13, 38), MakeCell('|', 0x1F));
    EXPECT_EQ(m.page.At(13, 75), MakeCell('|', 0x1F));
    EXPECT_EQ(m.console.CursorRow(), 13);
    EXPECT_EQ(m.console.CursorCol(), cursorCol);
  }

  testing::TestMachine m;
  // Row 13, first column 39, 36 cells wide, so the last cell is column 74 and the markers stand
  // directly outside.
  LineField field{13, 39, 36};
};

TEST_F(LineEchoTest, ShortLineStandsFromTheFieldStartWithTheCursorBehindIt) {
  Echo("14.25");
  ExpectField("14.25" + std::string(31, ' '), 44);
  Echo("14");  // after two Backspaces: no stale digits
  ExpectField("14" + std::string(34, ' '), 41);
}

TEST_F(LineEchoTest, LongLineScrollsInsideTheField) {
  std::string text;
  // Running through the alphabet makes a view shifted by one character differ from the right one.
  for (int i = 0; i < 100; ++i) text.push_back(static_cast<char>('A' + i % 26));
  const struct {
    int length;
    int shownFrom;  // index of the first character shown
  } cases[] = {{35, 0}, {36, 1}, {40, 5}, {100, 65}};
  // The cursor needs a cell of its own, so at most 35 characters show: of 40, the first five are
  // scrolled out, and of 100, the first 65.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string line = text.substr(0, static_cast<std::size_t>(c.length));
    Echo(line);
    ExpectField(line.substr(static_cast<std::size_t>(c.shownFrom)) + " ", 74);
  }
  Echo(text.substr(0, 3));  // shortened again: the start shows again
  ExpectField("ABC" + std::string(33, ' '), 42);
}

TEST_F(LineEchoTest, ReadLineKeeps255OfThreeHundredTypedCharacters) {
  m.keyboard.Type(std::string(300, '9'));
  m.keyboard.Push(CharKey(keys::kReturn));
  EXPECT_EQ(ReadLine(m.machine, field), std::string(255, '9'));
  // The 45 characters over the limit are taken from the queue too, not left for whatever reads
  // keys next.
  EXPECT_EQ(m.keyboard.Pending(), 0u);
  ExpectField(std::string(35, '9') + " ", 74);
}

TEST_F(LineEchoTest, ReadLineWaitsForKeysWithTheCursorShown) {
  std::vector<bool> visible;
  int awaits = 0;
  m.wait.onAwait = [&] {
    visible.push_back(m.console.CursorVisible());
    // Feed the line key by key as the user would type it.
    const char* const script = "7.05\r";
    // One key a wait makes five waits; Return is the fifth and ends the reading before the index
    // passes the script's end.
    m.keyboard.Push(CharKey(static_cast<std::uint8_t>(script[awaits++])));
  };
  EXPECT_EQ(ReadLine(m.machine, field), "7.05");
  EXPECT_EQ(visible, std::vector<bool>(5, true));
  EXPECT_FALSE(m.console.CursorVisible());
}

}  // namespace
}  // namespace ft757::cat
