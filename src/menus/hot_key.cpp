#include "menus/hot_key.h"

namespace ft757::menus {

std::uint8_t HotKeyCapital(std::uint8_t character) {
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

bool HotKeyMatches(std::uint8_t character, std::string_view text) {
  if (text.empty()) return false;
  return HotKeyCapital(character) == HotKeyCapital(static_cast<std::uint8_t>(text.front()));
}

}  // namespace ft757::menus
