/*
 * Tests a typed character against an entry's first, both as capitals: 'q' picks "Quit".
 */
#include "menus/hot_key.h"

namespace ft757::menus {

bool HotKeyMatches(std::uint8_t character, std::string_view text) {
  if (text.empty()) return false;
  return HotKeyCapital(character) == HotKeyCapital(static_cast<std::uint8_t>(text.front()));
}

}  // namespace ft757::menus
