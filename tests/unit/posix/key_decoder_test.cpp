/*
 * Checks how a run of terminal reports becomes PC keys when an Escape may be either a key itself
 * or the sign of Alt. Each case hands DecodeTerminalInput a whole batch, because the meaning of an
 * Escape depends on the report behind it. Both the decoded and the expected keys go through
 * Describe and are compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/curses_wide.h"
#include "platform/posix/key_decoder.h"

namespace ft757::platform::posix {
namespace {

// An empty list reads "no key", which differs from "scan 0", the key for an Alt combination
// without a code.
std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    if (!text.empty()) text += ", ";
    text += key.Extended() ? "scan " + std::to_string(key.scanCode) : "char " + std::to_string(key.character);
  }
  return text.empty() ? "no key" : text;
}

// The flag tells a character from a key code, since the two number ranges overlap.
TerminalReport Char(int code) { return {false, code, {}}; }
// The name stays empty here, so the number alone says which key it is.
TerminalReport Code(int code) { return {true, code, {}}; }
// A key the terminal's entry names beyond ncurses' own codes.
TerminalReport Named(const char* name) { return {true, KEY_MAX + 40, name}; }
const TerminalReport kEsc = Char(0x1B);

// An Escape takes the next report with it unless that is an Escape too: of ESC ESC f, the first
// stands alone and the second makes Alt+F.
TEST(DecodeTerminalInput, AnEscapeWithAKeyRightBehindItIsAltWithThatKey) {
  struct Case {
    const char* name;
    std::vector<TerminalReport> reports;
    std::vector<Key> expected;
  };
  // Alt with a key that has no code still gives one key, ExtendedKey(0), while an unknown name or
  // code gives none. The digit ending a name is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl, so
  // kEND7 is Ctrl+Alt+End. Shift makes no difference beside Alt, and with Shift alone the key is
  // dropped.
  const Case cases[] = {
      {"lone Escape", {kEsc}, {CharKey(27)}},
      {"Alt+F", {kEsc, Char('f')}, {ExtendedKey(0x21)}},
      {"Alt+Shift+F", {kEsc, Char('F')}, {ExtendedKey(0x21)}},
      {"Alt+Q, first of its row", {kEsc, Char('q')}, {ExtendedKey(0x10)}},
      {"Alt+P, last of its row", {kEsc, Char('p')}, {ExtendedKey(0x19)}},
      {"Alt+A", {kEsc, Char('a')}, {ExtendedKey(0x1E)}},
      {"Alt+L", {kEsc, Char('l')}, {ExtendedKey(0x26)}},
      {"Alt+Z", {kEsc, Char('z')}, {ExtendedKey(0x2C)}},
      {"Alt+M", {kEsc, Char('m')}, {ExtendedKey(0x32)}},
      {"Alt+X", {kEsc, Char('x')}, {ExtendedKey(0x2D)}},
      {"Alt+1", {kEsc, Char('1')}, {ExtendedKey(0x78)}},
      {"Alt+0", {kEsc, Char('0')}, {ExtendedKey(0x81)}},
      {"Alt+Return", {kEsc, Char('\r')}, {ExtendedKey(0x1C)}},
      {"Alt+Backspace", {kEsc, Char(0x7F)}, {ExtendedKey(0x0E)}},
      {"Alt+-", {kEsc, Char('-')}, {ExtendedKey(0x82)}},
      {"Alt+Space has no code", {kEsc, Char(' ')}, {ExtendedKey(0)}},
      {"Alt+ä has no code", {kEsc, Char(0xE4)}, {ExtendedKey(0)}},
      {"Alt+Ctrl+A has no code", {kEsc, Char(0x01)}, {ExtendedKey(0)}},
      {"Alt with what the PC lacks", {kEsc, Char(0x20AC)}, {ExtendedKey(0)}},
      {"Alt+Up as ESC ESC [ A", {kEsc, Code(KEY_UP)}, {ExtendedKey(0x98)}},
      {"Alt+Home", {kEsc, Code(KEY_HOME)}, {ExtendedKey(0x97)}},
      {"Alt+F1", {kEsc, Code(KEY_F(1))}, {ExtendedKey(0x68)}},
      {"Alt+keypad Enter", {kEsc, Code(KEY_ENTER)}, {ExtendedKey(0x1C)}},
      {"Escape twice is two Escapes", {kEsc, kEsc}, {CharKey(27), CharKey(27)}},
      {"Escape, then Alt+F", {kEsc, kEsc, Char('f')}, {CharKey(27), ExtendedKey(0x21)}},
      {"letters around an Alt key", {Char('a'), kEsc, Char('b'), Char('c')},
       {CharKey('a'), ExtendedKey(0x30), CharKey('c')}},
      {"a key, then a lone Escape", {Char('7'), kEsc}, {CharKey('7'), CharKey(27)}},
      {"Alt+Up named by the entry", {Named("kUP3")}, {ExtendedKey(0x98)}},
      {"Alt+Shift+Left named", {Named("kLFT4")}, {ExtendedKey(0x9B)}},
      {"Ctrl+Alt+End named", {Named("kEND7")}, {ExtendedKey(0x9F)}},
      {"Ctrl+Left named", {Named("kLFT5")}, {ExtendedKey(0x73)}},
      {"Ctrl+PgUp named", {Named("kPRV5")}, {ExtendedKey(0x84)}},
      {"Alt+Del named", {Named("kDC3")}, {ExtendedKey(0xA3)}},
      {"Shift+Up is not told apart", {Named("kUP")}, {}},
      {"Shift+Right named", {Named("kRIT2")}, {}},
      {"keypad 0 named", {Named("kpZRO")}, {CharKey('0')}},
      {"keypad 8 named", {Named("ka2")}, {ExtendedKey(72)}},
      {"a name nothing knows", {Named("kXYZ3")}, {}},
      {"a key with no PC key", {Code(KEY_MOUSE)}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(DecodeTerminalInput(c.reports)), Describe(c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace ft757::platform::posix
