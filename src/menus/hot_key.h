#pragma once

#include <cstdint>
#include <string_view>

namespace ft757::menus {

// The capital a hot key is compared by: ASCII a-z and the code page 437
// letters ä ö ü é ñ å ç become A-Z and Ä Ö Ü É Ñ Å Ç; nothing else changes.
constexpr std::uint8_t HotKeyCapital(std::uint8_t character) {
  if (character >= 'a' && character <= 'z') return static_cast<std::uint8_t>(character - 'a' + 'A');
  // The accented small letters of code page 437 whose capitals exist there.
  switch (character) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0xA4: return 0xA5;  // ñ
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    default: return character;
  }
}

// Whether a typed character picks the entry with this text: its first
// character, compared in capitals. An empty text has no hot key.
bool HotKeyMatches(std::uint8_t character, std::string_view text);

// Whether two entries of one menu have different hot keys: their first
// characters differ in capitals. An empty text has none.
constexpr bool DistinctHotKeys(std::string_view a, std::string_view b) {
  return a.empty() || b.empty() ||
         HotKeyCapital(static_cast<std::uint8_t>(a.front())) != HotKeyCapital(static_cast<std::uint8_t>(b.front()));
}

}  // namespace ft757::menus
