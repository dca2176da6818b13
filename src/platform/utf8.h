#pragma once
// Reading UTF-8 text from outside (a device name, the system's words, a
// glyph of the code page) one character at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ft757::platform {

struct CodePoint {
  char32_t value = 0;
  // The bytes the character takes; 0 when the text does not begin with one.
  std::size_t length = 0;
};

// The character at the start of `text`: a lead byte (0xC2-0xF4 for more than
// one byte) and as many continuation bytes as it asks for. A lead without its
// continuation bytes, a lone continuation byte and 0xC0, 0xC1, 0xF5-0xFF are
// no character; the one byte is then the caller's to show or skip.
constexpr CodePoint NextCodePoint(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || length > text.size()) return {};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return {};
    value = (value << 6) | (next & 0x3F);
  }
  return {value, length};
}

}  // namespace ft757::platform
