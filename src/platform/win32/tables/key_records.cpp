#include "platform/win32/tables/key_records.h"

#include "platform/cp437.h"
#include "platform/backend/modified_keys.h"
#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32 {
namespace {

using namespace win;

// The keys without a character, by virtual-key code, and their scan codes.
struct ExtendedRow {
  std::uint16_t virtualKey;
  std::uint8_t scanCode;
};

constexpr ExtendedRow kExtended[] = {
    {kVkUp, keys::kUp},       {kVkDown, keys::kDown},   {kVkLeft, keys::kLeft},     {kVkRight, keys::kRight},
    {kVkHome, keys::kHome},   {kVkEnd, keys::kEnd},     {kVkPrior, keys::kPgUp},    {kVkNext, keys::kPgDn},
    {kVkInsert, keys::kIns},  {kVkDelete, keys::kDel},  {kVkF1 + 10, keys::kF11},   {kVkF12, keys::kF12},
};

// The keys that type a control character, by virtual-key code: some consoles
// (wine's among them) leave the character out for Escape.
struct ControlRow {
  std::uint16_t virtualKey;
  std::uint8_t character;
};

constexpr ControlRow kControls[] = {
    {kVkReturn, keys::kReturn}, {kVkEscape, keys::kEscape}, {kVkBack, keys::kBackspace}, {kVkTab, keys::kTab}};

// Shift with F1-F10 is 0x54 onwards, with F11 and F12 0x87 and 0x88.
constexpr std::uint8_t kFirstShiftF = 0x54;
constexpr std::uint8_t kShiftF11 = 0x87;
constexpr std::uint8_t kShiftTab = 15;

bool Held(const KeyRecord& record, std::uint32_t bits) { return (record.controlState & bits) != 0; }
bool Alt(const KeyRecord& record) { return Held(record, kLeftAltPressed | kRightAltPressed); }
bool Ctrl(const KeyRecord& record) { return Held(record, kLeftCtrlPressed | kRightCtrlPressed); }
bool Shift(const KeyRecord& record) { return Held(record, kShiftPressed); }
bool TypesCharacter(const KeyRecord& record) { return record.character >= 0x20 && record.character != 0x7F; }

bool ModifierOnly(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case kVkShift:
    case kVkControl:
    case kVkMenu:
    case kVkCapital:
    case kVkNumLock:
    case kVkScroll:
    case kVkLWin:
    case kVkRWin:
    case kVkApps:
    case kVkPause:
      return true;
    default:
      return false;
  }
}

std::optional<Key> ExtendedOf(std::uint16_t virtualKey) {
  if (virtualKey >= kVkF1 && virtualKey < kVkF1 + 10) {
    return ExtendedKey(static_cast<std::uint8_t>(keys::kF1 + (virtualKey - kVkF1)));
  }
  for (const ExtendedRow& row : kExtended) {
    if (row.virtualKey == virtualKey) return ExtendedKey(row.scanCode);
  }
  return std::nullopt;
}

std::optional<Key> ShiftedExtended(Key key) {
  if (key.scanCode >= keys::kF1 && key.scanCode < keys::kF1 + 10) {
    return ExtendedKey(static_cast<std::uint8_t>(kFirstShiftF + (key.scanCode - keys::kF1)));
  }
  if (key.scanCode == keys::kF11 || key.scanCode == keys::kF12) {
    return ExtendedKey(static_cast<std::uint8_t>(kShiftF11 + (key.scanCode - keys::kF11)));
  }
  return key;  // Shift with a cursor key is the cursor key
}

std::optional<Key> CharacterKey(char16_t character) {
  // Consoles send Ctrl+Backspace as DEL; the PC's Backspace is what it means.
  if (character == 0x7F) return CharKey(keys::kBackspace);
  if (character < 0x80) return CharKey(static_cast<std::uint8_t>(character));
  const int byte = Cp437FromCodePoint(character);
  if (byte < 0) return std::nullopt;
  return CharKey(static_cast<std::uint8_t>(byte));
}

// The key as it would be without Alt and Ctrl: a cursor, editing or
// function key, a control key, or the character typed (under Alt the
// console may leave it out, and then the letter or digit on the key stands).
std::optional<Key> PlainKey(const KeyRecord& record) {
  if (const auto key = ExtendedOf(record.virtualKey)) return key;
  for (const ControlRow& row : kControls) {
    if (row.virtualKey == record.virtualKey) return CharKey(row.character);
  }
  if (record.character != 0) return CharacterKey(record.character);
  const std::uint16_t vk = record.virtualKey;
  if (vk >= kVkA && vk <= kVkZ) return CharKey(static_cast<std::uint8_t>(vk - kVkA + 'a'));
  if (vk >= kVk0 && vk <= kVk9) return CharKey(static_cast<std::uint8_t>(vk));
  return std::nullopt;
}

}  // namespace

std::optional<Key> PcKeyOf(const KeyRecord& record) {
  if (!record.keyDown || ModifierOnly(record.virtualKey)) return std::nullopt;
  // Ctrl and Alt together are AltGr where they type a character; with a key
  // that types none (wine reports Alt+Backspace, ESC DEL from the terminal,
  // as Ctrl+Alt+Backspace) Alt wins, as on the PC.
  if (Alt(record) && !(Ctrl(record) && TypesCharacter(record))) {
    const std::optional<Key> plain = PlainKey(record);
    return backend::WithAlt(plain.value_or(ExtendedKey(keys::kUnknown)));
  }
  if (const auto key = ExtendedOf(record.virtualKey)) {
    if (Ctrl(record)) return backend::WithCtrl(*key);
    return Shift(record) ? ShiftedExtended(*key) : key;
  }
  for (const ControlRow& row : kControls) {
    if (row.virtualKey != record.virtualKey) continue;
    if (row.virtualKey == kVkTab && Shift(record)) return ExtendedKey(kShiftTab);
    if (row.virtualKey == kVkReturn && Ctrl(record)) return CharKey('\n');
    return CharKey(row.character);
  }
  if (record.character != 0) return CharacterKey(record.character);
  return std::nullopt;
}

bool IsCtrlC(const KeyRecord& record) {
  if (!record.keyDown || Alt(record)) return false;
  return record.character == 0x03 || (record.virtualKey == 'C' && Ctrl(record));
}

}  // namespace ft757::platform::win32
