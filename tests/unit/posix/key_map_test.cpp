/*
 * Checks the step from one terminal input to one PC key, for key codes and for characters, and
 * then the extra escape sequences that lead to such key codes. MapTerminalInput does the mapping
 * in all of them; its first argument says whether the number is a key code or a character. Through
 * joins the two halves, looking a sequence up in ExtraEscapeSequences and mapping the code bound
 * to it. The last test checks the list itself, entry by entry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/curses_wide.h"
#include "platform/posix/key_map.h"

namespace ft757::platform::posix {
namespace {

// Keeps the kinds of key apart in the text: scan code 13 and character 13 must not compare as
// equal.
std::string Describe(std::optional<Key> key) {
  if (!key) return "no key";
  if (key->Extended()) return "scan code " + std::to_string(key->scanCode);
  return "character " + std::to_string(key->character);
}

constexpr std::optional<Key> kNone = std::nullopt;

TEST(MapTerminalInput, KeyCodesBecomePcKeys) {
  struct Case {
    const char* name;
    int code;
    std::optional<Key> expected;
  };
  // F1 to F10 run on from 59 to 68, but F11 and F12 jump to 133 and 134, so one formula cannot
  // serve all twelve. Several codes may mean one key, as KEY_HOME, KEY_FIND and KEY_A1 do. Enter
  // and Backspace come out as characters, not as extended keys.
  const Case cases[] = {
      {"KEY_UP", KEY_UP, ExtendedKey(72)},          {"KEY_DOWN", KEY_DOWN, ExtendedKey(80)},
      {"KEY_LEFT", KEY_LEFT, ExtendedKey(75)},      {"KEY_RIGHT", KEY_RIGHT, ExtendedKey(77)},
      {"KEY_HOME", KEY_HOME, ExtendedKey(71)},      {"KEY_END", KEY_END, ExtendedKey(79)},
      {"KEY_FIND", KEY_FIND, ExtendedKey(71)},      {"KEY_SELECT", KEY_SELECT, ExtendedKey(79)},
      {"KEY_A1", KEY_A1, ExtendedKey(71)},          {"KEY_C1", KEY_C1, ExtendedKey(79)},
      {"KEY_PPAGE", KEY_PPAGE, ExtendedKey(73)},    {"KEY_NPAGE", KEY_NPAGE, ExtendedKey(81)},
      {"KEY_A3", KEY_A3, ExtendedKey(73)},          {"KEY_C3", KEY_C3, ExtendedKey(81)},
      {"KEY_IC", KEY_IC, ExtendedKey(82)},          {"KEY_DC", KEY_DC, ExtendedKey(83)},
      {"KEY_F(1)", KEY_F(1), ExtendedKey(59)},      {"KEY_F(2)", KEY_F(2), ExtendedKey(60)},
      {"KEY_F(10)", KEY_F(10), ExtendedKey(68)},    {"KEY_F(11)", KEY_F(11), ExtendedKey(133)},
      {"KEY_F(12)", KEY_F(12), ExtendedKey(134)},   {"KEY_BTAB", KEY_BTAB, ExtendedKey(15)},
      {"KEY_ENTER", KEY_ENTER, CharKey(13)},        {"KEY_BACKSPACE", KEY_BACKSPACE, CharKey(8)},
      {"KEY_F(13)", KEY_F(13), kNone},              {"KEY_B2", KEY_B2, kNone},
      {"KEY_MOUSE", KEY_MOUSE, kNone},              {"KEY_MAX + 5000", KEY_MAX + 5000, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(MapTerminalInput(true, c.code)), Describe(c.expected)) << c.name;
  }
}

TEST(MapTerminalInput, CharactersBecomeCodePage437Keys) {
  struct Case {
    const char* name;
    int code;
    std::optional<Key> expected;
  };
  // The code is a Unicode code point, the result a code page byte: ä goes in as 0xE4 and comes out
  // as 0x84. CR and LF are both Return, and DEL is Backspace. ► and ⌂ do have glyphs in the page,
  // but at the control bytes 0x10 and 0x7F, so typing them gives no key.
  const Case cases[] = {
      {"CR", '\r', CharKey(13)},      {"LF", '\n', CharKey(13)},       {"DEL", 0x7F, CharKey(8)},
      {"BS", 0x08, CharKey(8)},       {"Tab", '\t', CharKey(9)},       {"Escape", 0x1B, CharKey(27)},
      {"Ctrl-A", 0x01, CharKey(1)},   {"space", ' ', CharKey(' ')},    {"digit", '7', CharKey('7')},
      {"point", '.', CharKey('.')},   {"letter", 'B', CharKey('B')},   {"tilde", '~', CharKey('~')},
      {"ä", 0xE4, CharKey(0x84)},     {"ü", 0xFC, CharKey(0x81)},      {"ö", 0xF6, CharKey(0x94)},
      {"Ä", 0xC4, CharKey(0x8E)},     {"Ü", 0xDC, CharKey(0x9A)},      {"ß", 0xDF, CharKey(0xE1)},
      {"µ", 0xB5, CharKey(0xE6)},     {"NUL", 0, kNone},               {"€", 0x20AC, kNone},
      {"ł", 0x142, kNone},            {"►", 0x25BA, kNone},            {"⌂", 0x2302, kNone},
      {"emoji", 0x1F600, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(MapTerminalInput(false, c.code)), Describe(c.expected)) << c.name;
  }
}

// What a key sends on the terminal it comes from, read through the extra
// bindings: the key code bound to the sequence, then the PC key.
std::optional<Key> Through(std::string_view sequence) {
  // The first match decides. No key comes back both for a sequence that is not in the list and for
  // one whose key code has no PC key.
  for (const EscapeSequence& extra : ExtraEscapeSequences()) {
    if (extra.sequence == sequence) return MapTerminalInput(true, extra.keyCode);
  }
  return std::nullopt;
}

// One key has several spellings, depending on the terminal and its mode, and each must end at the
// same PC key.
TEST(ExtraEscapeSequences, EveryVariantReadsAsItsPcKey) {
  struct Case {
    const char* name;
    std::string_view sequence;
    std::optional<Key> expected;
  };
  // The number behind the semicolon is the modifier, 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl:
  // "[3;7~" is Del with Ctrl and Alt. Shift adds nothing to Alt, so Alt+Shift+End has the code of
  // Alt+End.
  const Case cases[] = {
      {"Home VT220", "\033[1~", ExtendedKey(71)}, {"End VT220", "\033[4~", ExtendedKey(79)},
      {"Home rxvt", "\033[7~", ExtendedKey(71)},  {"End rxvt", "\033[8~", ExtendedKey(79)},
      {"Home xterm", "\033[H", ExtendedKey(71)},  {"End xterm", "\033[F", ExtendedKey(79)},
      {"Home appl", "\033OH", ExtendedKey(71)},   {"End appl", "\033OF", ExtendedKey(79)},
      {"Ins", "\033[2~", ExtendedKey(82)},        {"Del", "\033[3~", ExtendedKey(83)},
      {"PgUp", "\033[5~", ExtendedKey(73)},       {"PgDn", "\033[6~", ExtendedKey(81)},
      {"Up normal", "\033[A", ExtendedKey(72)},   {"Left appl", "\033OD", ExtendedKey(75)},
      {"F1 console", "\033[[A", ExtendedKey(59)}, {"F5 console", "\033[[E", ExtendedKey(63)},
      {"F1 VT100", "\033OP", ExtendedKey(59)},    {"F4 VT100", "\033OS", ExtendedKey(62)},
      {"F1 rxvt", "\033[11~", ExtendedKey(59)},   {"F6", "\033[17~", ExtendedKey(64)},
      {"F10", "\033[21~", ExtendedKey(68)},       {"F11", "\033[23~", ExtendedKey(133)},
      {"F12", "\033[24~", ExtendedKey(134)},      {"keypad Enter", "\033OM", CharKey(13)},
      {"keypad 0", "\033Op", CharKey('0')},       {"keypad 9", "\033Oy", CharKey('9')},
      {"keypad .", "\033On", CharKey('.')},       {"keypad -", "\033Om", CharKey('-')},
      {"Alt+Up", "\033[1;3A", ExtendedKey(0x98)},   {"Alt+Right", "\033[1;3C", ExtendedKey(0x9D)},
      {"Alt+Home", "\033[1;3H", ExtendedKey(0x97)}, {"Alt+Shift+End", "\033[1;4F", ExtendedKey(0x9F)},
      {"Alt+PgUp", "\033[5;3~", ExtendedKey(0x99)}, {"Ctrl+Alt+Del", "\033[3;7~", ExtendedKey(0xA3)},
      {"Ctrl+Left", "\033[1;5D", ExtendedKey(0x73)}, {"Ctrl+PgDn", "\033[6;5~", ExtendedKey(0x76)},
      {"Shift+Up", "\033[1;2A", kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(Through(c.sequence)), Describe(c.expected)) << c.name;
}

TEST(ExtraEscapeSequences, AreEscapeSequencesBoundOnceEach) {
  const auto sequences = ExtraEscapeSequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    // An Escape with a single character behind it is how Alt with that key arrives, so a shorter
    // binding would swallow such a key.
    EXPECT_GE(sequences[i].sequence.size(), 3u) << i;
    EXPECT_EQ(sequences[i].sequence.front(), '\033') << i;
    // Bound to be swallowed: the PC's extended keys do not tell Shift apart.
    const bool shiftOnly = sequences[i].sequence.find(";2") != std::string_view::npos;
    // Works both ways: a Shift sequence must give no key, and every other one must give some key.
    EXPECT_EQ(MapTerminalInput(true, sequences[i].keyCode).has_value(), !shiftOnly) << i;
    // Compares each pair once. Of two equal sequences Through would find only the first, and the
    // second binding would go untested.
    for (std::size_t k = 0; k < i; ++k) EXPECT_NE(sequences[k].sequence, sequences[i].sequence) << i;
  }
}

}  // namespace
}  // namespace ft757::platform::posix
