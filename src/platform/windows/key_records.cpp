#include "platform/windows/key_records.h"

#include "platform/alt_keys.h"
#include "platform/cp437.h"
#include "platform/windows/windows_constants.h"

namespace ft757 {
namespace {

using namespace win;

// A key without a character and its scan codes: plain, with Shift, with
// Ctrl, with Alt (0: the PC has none and the plain code stands).
struct ExtendedRow {
  std::uint16_t virtualKey;
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr ExtendedRow kExtended[] = {
    {kVkUp, keys::kUp, 0, 0x8D, 0x98},         {kVkDown, keys::kDown, 0, 0x91, 0xA0},
    {kVkLeft, keys::kLeft, 0, 0x73, 0x9B},     {kVkRight, keys::kRight, 0, 0x74, 0x9D},
    {kVkHome, keys::kHome, 0, 0x77, 0x97},     {kVkEnd, keys::kEnd, 0, 0x75, 0x9F},
    {kVkPrior, keys::kPgUp, 0, 0x84, 0x99},    {kVkNext, keys::kPgDn, 0, 0x76, 0xA1},
    {kVkInsert, keys::kIns, 0, 0x92, 0xA2},    {kVkDelete, keys::kDel, 0, 0x93, 0xA3},
    {kVkF1 + 10, keys::kF11, 0x87, 0x89, 0x8B}, {kVkF12, keys::kF12, 0x88, 0x8A, 0x8C},
};

// The keys that type a control character, by their virtual-key code: some
// consoles leave the character out for them.
struct ControlRow {
  std::uint16_t virtualKey;
  std::uint8_t character;
  std::uint8_t altScanCode;
};

constexpr ControlRow kControls[] = {
    {kVkReturn, keys::kReturn, 0x1C},
    {kVkEscape, keys::kEscape, 0x01},
    {kVkBack, keys::kBackspace, 0x0E},
    {kVkTab, keys::kTab, 0xA5},
};

bool Held(const KeyRecord& record, std::uint32_t bits) { return (record.controlState & bits) != 0; }
bool Alt(const KeyRecord& record) { return Held(record, kLeftAltPressed | kRightAltPressed); }
bool Ctrl(const KeyRecord& record) { return Held(record, kLeftCtrlPressed | kRightCtrlPressed); }
bool Shift(const KeyRecord& record) { return Held(record, kShiftPressed); }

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

std::optional<Key> FunctionKey(const KeyRecord& record) {
  const std::uint16_t vk = record.virtualKey;
  if (vk >= kVkF1 && vk < kVkF1 + 10) {
    // F1-F10: 59-68 plain, then 0x54, 0x5E and 0x68 onwards with Shift, Ctrl, Alt.
    const int offset = vk - kVkF1;
    const int base = Alt(record) ? 0x68 : Ctrl(record) ? 0x5E : Shift(record) ? 0x54 : keys::kF1;
    return ExtendedKey(static_cast<std::uint8_t>(base + offset));
  }
  for (const ExtendedRow& row : kExtended) {
    if (row.virtualKey != vk) continue;
    const std::uint8_t code = Alt(record) ? row.alt : Ctrl(record) ? row.ctrl : Shift(record) ? row.shift : 0;
    return ExtendedKey(code != 0 ? code : row.plain);
  }
  return std::nullopt;
}

std::optional<Key> ControlKey(const KeyRecord& record) {
  for (const ControlRow& row : kControls) {
    if (row.virtualKey != record.virtualKey) continue;
    if (Alt(record) && !Ctrl(record)) return ExtendedKey(row.altScanCode);
    if (row.virtualKey == kVkTab && Shift(record)) return ExtendedKey(15);  // Shift-Tab
    if (row.virtualKey == kVkReturn && Ctrl(record)) return CharKey('\n');
    return CharKey(row.character);
  }
  return std::nullopt;
}

std::optional<Key> TypedCharacter(char16_t character) {
  // Consoles send Ctrl+Backspace as DEL; the PC's Backspace is what it means.
  if (character == 0x7F) return CharKey(keys::kBackspace);
  if (character < 0x80) return CharKey(static_cast<std::uint8_t>(character));
  const int byte = Cp437FromCodePoint(character);
  if (byte < 0) return std::nullopt;
  return CharKey(static_cast<std::uint8_t>(byte));
}

}  // namespace

std::optional<Key> PcKeyOf(const KeyRecord& record) {
  if (!record.keyDown || ModifierOnly(record.virtualKey)) return std::nullopt;
  if (const auto key = FunctionKey(record)) return key;
  if (const auto key = ControlKey(record)) return key;
  if (Alt(record) && !Ctrl(record)) {
    // The character Alt would have typed, else the letter or digit on the key.
    const std::uint16_t vk = record.virtualKey;
    if (record.character != 0) return AltKey(record.character);
    if ((vk >= kVkA && vk <= kVkZ) || (vk >= kVk0 && vk <= kVk9)) return AltKey(vk);
    return std::nullopt;
  }
  if (record.character != 0) return TypedCharacter(record.character);
  return std::nullopt;
}

bool IsCtrlC(const KeyRecord& record) {
  if (!record.keyDown || Alt(record)) return false;
  return record.character == 0x03 || (record.virtualKey == 'C' && Ctrl(record));
}

}  // namespace ft757
