#pragma once

#include <cstdint>
#include <string_view>

namespace ft757::menus {

// The capital a hot key is compared by: ASCII a-z and the code page 437
// letters ä ö ü é ñ å ç become A-Z and Ä Ö Ü É Ñ Å Ç; nothing else changes.
std::uint8_t HotKeyCapital(std::uint8_t character);

// Whether a typed character picks the entry with this text: its first
// character, compared in capitals. An empty text has no hot key.
bool HotKeyMatches(std::uint8_t character, std::string_view text);

// Whether two entries of one menu begin with different letters, in either
// case: the first letter is the hot key. (The hot keys the program uses are
// ASCII letters.)
constexpr bool DistinctHotKeys(std::string_view a, std::string_view b) {
  const auto capital = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.empty() || b.empty() || capital(a[0]) != capital(b[0]);
}

}  // namespace ft757::menus
