#include "platform/posix/key_map.h"

#include <array>

#include "platform/cp437.h"
#include "platform/posix/curses_wide.h"

namespace ft757 {
namespace {

// The application keypad's characters get key codes of their own past
// ncurses' range, so they cannot be taken for function keys.
constexpr int kKeypadBase = KEY_MAX + 1;
constexpr int KeypadCode(char character) { return kKeypadBase + static_cast<unsigned char>(character); }

struct CodeKey {
  int code;
  Key key;
};

constexpr CodeKey kCodeKeys[] = {
    {KEY_UP, ExtendedKey(keys::kUp)},        {KEY_DOWN, ExtendedKey(keys::kDown)},
    {KEY_LEFT, ExtendedKey(keys::kLeft)},    {KEY_RIGHT, ExtendedKey(keys::kRight)},
    {KEY_HOME, ExtendedKey(keys::kHome)},    {KEY_END, ExtendedKey(keys::kEnd)},
    {KEY_PPAGE, ExtendedKey(keys::kPgUp)},   {KEY_NPAGE, ExtendedKey(keys::kPgDn)},
    {KEY_IC, ExtendedKey(keys::kIns)},       {KEY_DC, ExtendedKey(keys::kDel)},
    // VT220 keyboards have Find and Select where the PC has Home and End.
    {KEY_FIND, ExtendedKey(keys::kHome)},    {KEY_SELECT, ExtendedKey(keys::kEnd)},
    // The corners of a keypad with Num Lock off.
    {KEY_A1, ExtendedKey(keys::kHome)},      {KEY_A3, ExtendedKey(keys::kPgUp)},
    {KEY_C1, ExtendedKey(keys::kEnd)},       {KEY_C3, ExtendedKey(keys::kPgDn)},
    {KEY_F(11), ExtendedKey(keys::kF11)},    {KEY_F(12), ExtendedKey(keys::kF12)},
    {KEY_BTAB, ExtendedKey(15)},             // Shift-Tab
    {KEY_ENTER, CharKey(keys::kReturn)},     {KEY_BACKSPACE, CharKey(keys::kBackspace)},
};

std::optional<Key> MapCharacter(int code) {
  if (code == '\n' || code == '\r') return CharKey(keys::kReturn);
  if (code == 0x7F) return CharKey(keys::kBackspace);
  if (code > 0 && code < 0x7F) return CharKey(static_cast<std::uint8_t>(code));
  const int byte = Cp437FromCodePoint(static_cast<char32_t>(code));
  if (byte < 0) return std::nullopt;
  return CharKey(static_cast<std::uint8_t>(byte));
}

constexpr EscapeSequence kSequences[] = {
    // Home and End as the VT220, rxvt, xterm and its relatives send them.
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
    {"\033[H", KEY_HOME},  {"\033[F", KEY_END},  {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
    // The other keys of the editing block.
    {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC}, {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    // Cursor keys in both cursor modes.
    {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    // The Linux console's F1-F5.
    {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)}, {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},
    // F1-F4 of the VT100 and of rxvt, then F5-F12.
    {"\033OP", KEY_F(1)}, {"\033OQ", KEY_F(2)}, {"\033OR", KEY_F(3)}, {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    // The keypad in application mode: Enter, digits, point and operators.
    {"\033OM", KEY_ENTER},
    {"\033Op", KeypadCode('0')}, {"\033Oq", KeypadCode('1')}, {"\033Or", KeypadCode('2')},
    {"\033Os", KeypadCode('3')}, {"\033Ot", KeypadCode('4')}, {"\033Ou", KeypadCode('5')},
    {"\033Ov", KeypadCode('6')}, {"\033Ow", KeypadCode('7')}, {"\033Ox", KeypadCode('8')},
    {"\033Oy", KeypadCode('9')}, {"\033On", KeypadCode('.')}, {"\033Ok", KeypadCode('+')},
    {"\033Om", KeypadCode('-')}, {"\033Oj", KeypadCode('*')}, {"\033Oo", KeypadCode('/')},
};

}  // namespace

std::optional<Key> MapTerminalInput(bool keyCode, int code) {
  if (!keyCode) return MapCharacter(code);
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return ExtendedKey(static_cast<std::uint8_t>(keys::kF1 + (code - KEY_F(1))));
  }
  if (code > kKeypadBase && code < kKeypadBase + 0x80) return CharKey(static_cast<std::uint8_t>(code - kKeypadBase));
  for (const CodeKey& entry : kCodeKeys) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

std::span<const EscapeSequence> ExtraEscapeSequences() { return kSequences; }

}  // namespace ft757
