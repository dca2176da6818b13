#include "platform/posix/key_map.h"

#include <array>
#include <cstddef>

#include "platform/cp437.h"
#include "platform/backend/modified_keys.h"
#include "platform/posix/curses_wide.h"

namespace ft757::platform::posix {
namespace {

// The sequences bound here get key codes of their own, far past those that
// ncurses hands out from KEY_MAX on for the keys the terminal's entry names
// beyond its own (kUP3 and friends), so that neither is taken for the other.
// ncurses keeps key codes in 16 bits.
constexpr int kKeypadBase = KEY_MAX + 0x1000;
constexpr int KeypadCode(char character) { return kKeypadBase + static_cast<unsigned char>(character); }

// xterm's spelling of a cursor or editing key with modifiers: CSI 1;m A for
// the cursor keys, Home and End, CSI n;m ~ for the others, where m is 1 +
// (Shift 1, Alt 2, Ctrl 4), so 2 to 8.
struct ModifiedFamily {
  char number;  // before the semicolon
  char final;
  std::uint8_t scanCode;
};
constexpr ModifiedFamily kModifiedFamilies[] = {
    {'1', 'A', keys::kUp},   {'1', 'B', keys::kDown}, {'1', 'C', keys::kRight}, {'1', 'D', keys::kLeft},
    {'1', 'H', keys::kHome}, {'1', 'F', keys::kEnd},  {'2', '~', keys::kIns},   {'3', '~', keys::kDel},
    {'5', '~', keys::kPgUp}, {'6', '~', keys::kPgDn},
};
constexpr int kFirstModifier = 2;
constexpr int kLastModifier = 8;
constexpr int kModifierCount = kLastModifier - kFirstModifier + 1;
constexpr std::size_t kModifiedCount = std::size(kModifiedFamilies) * kModifierCount;
constexpr int kModifiedBase = kKeypadBase + 0x100;
constexpr int kModifierStride = 16;
constexpr int ModifiedCode(std::size_t family, int modifier) {
  return kModifiedBase + static_cast<int>(family) * kModifierStride + modifier;
}

// Shift is not told apart on the PC keyboard's extended keys; Alt wins over Ctrl.
std::optional<Key> WithModifier(Key key, int modifier) {
  const int bits = modifier - 1;
  if (bits & 2) return backend::WithAlt(key);
  if (bits & 4) return backend::WithCtrl(key);
  return std::nullopt;
}

struct SequenceText {
  char text[6];
};
constexpr std::array<SequenceText, kModifiedCount> kModifiedTexts = [] {
  std::array<SequenceText, kModifiedCount> texts{};
  std::size_t at = 0;
  for (const ModifiedFamily& family : kModifiedFamilies) {
    for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
      texts[at++] = {{'\033', '[', family.number, ';', static_cast<char>('0' + modifier), family.final}};
    }
  }
  return texts;
}();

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

constexpr EscapeSequence kFixedSequences[] = {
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

constexpr std::array<EscapeSequence, std::size(kFixedSequences) + kModifiedCount> kSequences = [] {
  std::array<EscapeSequence, std::size(kFixedSequences) + kModifiedCount> all{};
  std::size_t at = 0;
  for (const EscapeSequence& fixed : kFixedSequences) all[at++] = fixed;
  for (std::size_t family = 0; family < std::size(kModifiedFamilies); ++family) {
    for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
      const SequenceText& text = kModifiedTexts[family * kModifierCount + static_cast<std::size_t>(modifier - kFirstModifier)];
      all[at++] = {std::string_view(text.text, sizeof text.text), ModifiedCode(family, modifier)};
    }
  }
  return all;
}();

// The names of the cursor and editing keys in the terminal's entry; a digit
// 2-8 after the name is the modifier, as in xterm's sequences.
struct NamedFamily {
  std::string_view name;
  std::uint8_t scanCode;
};
constexpr NamedFamily kNamedFamilies[] = {
    {"kUP", keys::kUp},     {"kDN", keys::kDown},  {"kLFT", keys::kLeft}, {"kRIT", keys::kRight},
    {"kHOM", keys::kHome},  {"kEND", keys::kEnd},  {"kPRV", keys::kPgUp}, {"kNXT", keys::kPgDn},
    {"kIC", keys::kIns},    {"kDC", keys::kDel},
};

// The keypad as xterm's entry names it: its middle row and column with Num
// Lock off, like the corners above, and its characters.
struct NamedKey {
  std::string_view name;
  Key key;
};
constexpr NamedKey kNamedKeys[] = {
    {"ka2", ExtendedKey(keys::kUp)},  {"kb1", ExtendedKey(keys::kLeft)}, {"kb3", ExtendedKey(keys::kRight)},
    {"kc2", ExtendedKey(keys::kDown)}, {"kpADD", CharKey('+')},          {"kpSUB", CharKey('-')},
    {"kpMUL", CharKey('*')},           {"kpDIV", CharKey('/')},          {"kpDOT", CharKey('.')},
    {"kpCMA", CharKey(',')},           {"kpZRO", CharKey('0')},
};

}  // namespace

std::optional<Key> MapTerminalInput(bool keyCode, int code) {
  if (!keyCode) return MapCharacter(code);
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return ExtendedKey(static_cast<std::uint8_t>(keys::kF1 + (code - KEY_F(1))));
  }
  if (code > kKeypadBase && code < kKeypadBase + 0x80) return CharKey(static_cast<std::uint8_t>(code - kKeypadBase));
  if (code >= kModifiedBase && code < ModifiedCode(std::size(kModifiedFamilies), 0)) {
    const ModifiedFamily& family = kModifiedFamilies[static_cast<std::size_t>((code - kModifiedBase) / kModifierStride)];
    return WithModifier(ExtendedKey(family.scanCode), (code - kModifiedBase) % kModifierStride);
  }
  for (const CodeKey& entry : kCodeKeys) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

std::optional<Key> MapNamedKey(std::string_view name) {
  for (const NamedKey& entry : kNamedKeys) {
    if (entry.name == name) return entry.key;
  }
  for (const NamedFamily& family : kNamedFamilies) {
    if (name.size() != family.name.size() + 1 || !name.starts_with(family.name)) continue;
    const int modifier = name.back() - '0';
    if (modifier < kFirstModifier || modifier > kLastModifier) return std::nullopt;
    return WithModifier(ExtendedKey(family.scanCode), modifier);
  }
  return std::nullopt;
}

std::span<const EscapeSequence> ExtraEscapeSequences() { return kSequences; }

}  // namespace ft757::platform::posix
