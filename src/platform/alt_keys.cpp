#include "platform/alt_keys.h"

#include <string_view>

namespace ft757 {
namespace {

struct KeyRow {
  std::string_view characters;
  std::uint8_t firstScanCode;
};

// The keyboard's rows with the scan code of their first key; the digits have
// codes of their own under Alt, past the function keys.
constexpr KeyRow kRows[] = {
    {"qwertyuiop[]", 0x10}, {"asdfghjkl;'`", 0x1E}, {"\\zxcvbnm,./", 0x2B}, {"1234567890-=", 0x78},
};

}  // namespace

std::optional<Key> AltKey(char32_t character) {
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  if (character == 0 || character > 0x7F) return std::nullopt;
  for (const KeyRow& row : kRows) {
    const std::size_t at = row.characters.find(static_cast<char>(character));
    if (at != std::string_view::npos) return ExtendedKey(static_cast<std::uint8_t>(row.firstScanCode + at));
  }
  return std::nullopt;
}

}  // namespace ft757
