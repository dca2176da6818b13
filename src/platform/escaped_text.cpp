/*
 * Copies text byte by byte, putting visible escapes in place of control characters. The order of
 * the tests matters: complete UTF-8 sequences are recognised before lone bytes, because their
 * later bytes can look like eight-bit controls.
 */
#include "platform/escaped_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/utf8.h"

namespace ft757::platform {
namespace {

void AppendHex(std::string& out, std::uint8_t byte) {
  // Room for four characters, such as `\x9b`, and the closing zero.
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  out += text;
}

}  // namespace

std::string EscapeControls(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte == '\n' && keepLineBreaks) {
      out += '\n';
    } else if (byte == 0x1B) {
      out += "\\e";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendHex(out, byte);
    } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
               static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
      // U+0080-U+009F: terminals that read UTF-8 take these as controls too.
      AppendHex(out, byte);
      // The step forward consumes the second byte, so C2 9B comes out once, as `\xc2\x9b`.
      AppendHex(out, static_cast<std::uint8_t>(text[++i]));
    } else if (const std::size_t length = byte >= 0x80 ? NextCodePoint(text.substr(i)).length : 0; length > 1) {
      // "Ä" is C3 84: copied whole, its 84 never reaches the test for lone bytes.
      out.append(text.substr(i, length));
      i += length - 1;
    } else if (byte >= 0x80 && byte <= 0x9F) {
      // A lone 0x9B is CSI to a terminal that reads eight-bit controls.
      AppendHex(out, byte);
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace ft757::platform
