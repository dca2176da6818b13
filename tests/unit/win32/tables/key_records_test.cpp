// Console key events to PC keys: every kind of key a console reports, with
// the modifiers that change what the PC makes of it.

#include <gtest/gtest.h>

#include <optional>

#include "platform/win32/tables/key_records.h"
#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32 {
namespace {

using namespace win;

constexpr std::uint32_t kAlt = kLeftAltPressed;
constexpr std::uint32_t kCtrl = kLeftCtrlPressed;
// Windows reports AltGr as right Alt together with left Ctrl, so a test for Alt or Ctrl alone
// would take a typed @ for a command key.
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;

// Makes a key-down record. The field between virtual key and character is 0 in each of them, so no
// row that uses this helper can depend on it. A release has to be written out in full, as in the
// table's last row.
KeyRecord Pressed(std::uint16_t vk, char16_t character, std::uint32_t state = 0) {
  return {true, 1, vk, 0, character, state};
}

// An empty key means that the record yields no key at all. That differs from keys::kUnknown, which
// is a key press without a code of its own.
struct Case {
  const char* what;
  KeyRecord record;
  std::optional<Key> key;
};

// Keys follow the PC BIOS convention: a typed key has its character, other keys have an extended
// code. Alt outranks the character the console sends along: Alt+Return arrives with a carriage
// return and must still come out as 0x1C, or it would act as Return. AltGr is the exception, since
// there the character is what was typed.
TEST(KeyRecords, MapToThePcKeyboard) {
  // Function keys go up by ten per modifier: Shift+F1 is 0x54, Ctrl+F1 0x5E, Alt+F1 0x68. F11 and
  // F12 stand outside that run, so Alt+F12 is 0x8C and not 0x68 + 11 = 0x73. Alt with a digit
  // counts from 1, with 0 last: 0x78 for 1, 0x78 + 9 = 0x81 for 0. Characters pass through code
  // page 437, where ä is 0x84 and the euro sign has no place. U+263A is the glyph of byte 0x01,
  // which as a key would be Ctrl+A, so it yields nothing.
  const Case cases[] = {
      {"Down", Pressed(kVkDown, 0), ExtendedKey(keys::kDown)},
      {"Up", Pressed(kVkUp, 0), ExtendedKey(keys::kUp)},
      {"Left", Pressed(kVkLeft, 0), ExtendedKey(keys::kLeft)},
      {"Right", Pressed(kVkRight, 0), ExtendedKey(keys::kRight)},
      {"Home", Pressed(kVkHome, 0), ExtendedKey(keys::kHome)},
      {"End", Pressed(kVkEnd, 0), ExtendedKey(keys::kEnd)},
      {"Page Up", Pressed(kVkPrior, 0), ExtendedKey(keys::kPgUp)},
      {"Page Down", Pressed(kVkNext, 0), ExtendedKey(keys::kPgDn)},
      {"Insert", Pressed(kVkInsert, 0), ExtendedKey(keys::kIns)},
      {"Delete", Pressed(kVkDelete, 0), ExtendedKey(keys::kDel)},
      {"the grey Down of the enhanced keyboard", Pressed(kVkDown, 0, kEnhancedKey), ExtendedKey(keys::kDown)},
      {"Shift+Down is Down", Pressed(kVkDown, 0, kShiftPressed), ExtendedKey(keys::kDown)},
      {"F1", Pressed(kVkF1, 0), ExtendedKey(keys::kF1)},
      {"F10", Pressed(kVkF1 + 9, 0), ExtendedKey(68)},
      {"F11", Pressed(kVkF1 + 10, 0), ExtendedKey(keys::kF11)},
      {"F12", Pressed(kVkF12, 0), ExtendedKey(keys::kF12)},
      {"Shift+F1", Pressed(kVkF1, 0, kShiftPressed), ExtendedKey(0x54)},
      {"Ctrl+F1", Pressed(kVkF1, 0, kCtrl), ExtendedKey(0x5E)},
      {"Alt+F1", Pressed(kVkF1, 0, kAlt), ExtendedKey(0x68)},
      {"Alt+F12", Pressed(kVkF12, 0, kAlt), ExtendedKey(0x8C)},
      {"Ctrl+Up", Pressed(kVkUp, 0, kCtrl), ExtendedKey(0x8D)},
      {"Alt+Up is no Up", Pressed(kVkUp, 0, kAlt), ExtendedKey(0x98)},
      {"Alt+Left is no Left", Pressed(kVkLeft, 0, kRightAltPressed), ExtendedKey(0x9B)},
      {"Return", Pressed(kVkReturn, u'\r'), CharKey(keys::kReturn)},
      {"Ctrl+Return is a line feed", Pressed(kVkReturn, u'\n', kCtrl), CharKey('\n')},
      {"Alt+Return is no Return", Pressed(kVkReturn, u'\r', kAlt), ExtendedKey(0x1C)},
      {"Escape, with its character", Pressed(kVkEscape, 0x1B), CharKey(keys::kEscape)},
      {"Escape, where the console leaves the character out", Pressed(kVkEscape, 0), CharKey(keys::kEscape)},
      {"Alt+Escape is no Escape", Pressed(kVkEscape, 0, kAlt), ExtendedKey(0x01)},
      {"Backspace", Pressed(kVkBack, 0x08), CharKey(keys::kBackspace)},
      {"Ctrl+Backspace", Pressed(kVkBack, 0x7F, kCtrl), CharKey(keys::kBackspace)},
      {"Tab", Pressed(kVkTab, u'\t'), CharKey(keys::kTab)},
      {"Shift+Tab", Pressed(kVkTab, u'\t', kShiftPressed), ExtendedKey(15)},
      {"a letter", Pressed('B', u'b'), CharKey('b')},
      {"a capital", Pressed('B', u'B', kShiftPressed), CharKey('B')},
      {"a digit", Pressed('1', u'1'), CharKey('1')},
      {"the keypad's point", Pressed(0x6E, u'.'), CharKey('.')},
      {"ä as code page 437", Pressed(0xDE, u'\u00E4'), CharKey(0x84)},
      {"ß as code page 437", Pressed(0xDB, u'\u00DF'), CharKey(0xE1)},
      {"a character with no key, as wine reports one", Pressed(0, u'\u00FC'), CharKey(0x81)},
      {"AltGr types @", Pressed('Q', u'@', kAltGr), CharKey('@')},
      {"AltGr types \\", Pressed(0xDB, u'\\', kAltGr), CharKey('\\')},
      {"Ctrl+Alt+Backspace, as wine reads ESC DEL, is no Backspace", Pressed(kVkBack, 0x7F, kAlt | kCtrl),
       ExtendedKey(0x0E)},
      {"Ctrl+Alt+Return is no Return", Pressed(kVkReturn, u'\r', kAlt | kCtrl), ExtendedKey(0x1C)},
      {"Ctrl+Alt+Left is no Left", Pressed(kVkLeft, 0, kAlt | kCtrl), ExtendedKey(0x9B)},
      {"Alt+F", Pressed('F', u'f', kAlt), ExtendedKey(0x21)},
      {"Alt+Shift+F", Pressed('F', u'F', kAlt | kShiftPressed), ExtendedKey(0x21)},
      {"Alt+Q", Pressed('Q', u'q', kAlt), ExtendedKey(0x10)},
      {"Alt+X, with no character", Pressed('X', 0, kAlt), ExtendedKey(0x2D)},
      {"Alt+1", Pressed('1', u'1', kAlt), ExtendedKey(0x78)},
      {"Alt+0", Pressed('0', 0, kAlt), ExtendedKey(0x81)},
      {"Alt+ä is a key with no code", Pressed(0xDE, u'\u00E4', kAlt), ExtendedKey(keys::kUnknown)},
      {"Alt+Tab", Pressed(kVkTab, u'\t', kAlt), ExtendedKey(0xA5)},
      {"Alt+,", Pressed(0xBC, u',', kAlt), ExtendedKey(0x33)},
      {"Ctrl+Home", Pressed(kVkHome, 0, kCtrl), ExtendedKey(0x77)},
      {"Ctrl+F11", Pressed(kVkF1 + 10, 0, kCtrl), ExtendedKey(0x89)},
      {"Shift+F12", Pressed(kVkF12, 0, kShiftPressed), ExtendedKey(0x88)},
      {"Ctrl+S is a key", Pressed('S', 0x13, kCtrl), CharKey(0x13)},
      {"Ctrl+Q is a key", Pressed('Q', 0x11, kCtrl), CharKey(0x11)},
      {"a character outside code page 437", Pressed(0, u'\u20AC'), std::nullopt},
      {"a glyph of a control character cannot be typed", Pressed(0, u'\u263A'), std::nullopt},
      {"Shift alone", Pressed(kVkShift, 0, kShiftPressed), std::nullopt},
      {"Ctrl alone", Pressed(kVkControl, 0, kCtrl), std::nullopt},
      {"Alt alone", Pressed(kVkMenu, 0, kAlt), std::nullopt},
      {"Caps Lock", Pressed(kVkCapital, 0), std::nullopt},
      {"the Windows key", Pressed(kVkLWin, 0), std::nullopt},
      {"an escape sequence wine could not read", Pressed(0, 0), std::nullopt},
      {"a release", {false, 1, kVkDown, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The row's description is added to each failure below, since the compared values alone do not
    // tell which key was meant.
    SCOPED_TRACE(c.what);
    const std::optional<Key> key = PcKeyOf(c.record);
    // This has to be an ASSERT: the lines below read both optionals, which is valid only when the
    // two agree. A mismatch ends the test here and leaves the later rows unchecked.
    ASSERT_EQ(key.has_value(), c.key.has_value());
    if (!key) continue;
    // Both halves are compared, because an extended key and a typed one may share a number: 0x10
    // is Alt+Q as a code but Ctrl+P as a character.
    EXPECT_EQ(key->character, c.key->character);
    EXPECT_EQ(key->scanCode, c.key->scanCode);
  }
}

// The key C with either Ctrl key counts, even when the console leaves the character out as 0.
// Without Ctrl, or with Alt in its place, C is an ordinary key.
TEST(KeyRecords, CtrlCIsToldApartFromItsNeighbours) {
  EXPECT_TRUE(IsCtrlC(Pressed('C', 0x03, kCtrl)));
  EXPECT_TRUE(IsCtrlC(Pressed('C', 0, kRightCtrlPressed)));
  EXPECT_FALSE(IsCtrlC(Pressed('C', u'c')));
  EXPECT_FALSE(IsCtrlC(Pressed('C', 0, kAlt)));
  EXPECT_FALSE(IsCtrlC(Pressed('V', 0x16, kCtrl)));
  // The release carries the same key, character and modifier as the press, so without a look at
  // the key-down flag one Ctrl-C would count twice.
  EXPECT_FALSE(IsCtrlC({false, 1, 'C', 0, 0x03, kCtrl}));
}

}  // namespace
}  // namespace ft757::platform::win32
