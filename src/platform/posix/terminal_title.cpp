/*
 * Picks the codes that go around a title and builds the string that shows it; nothing is sent from
 * here.
 */
#include "platform/posix/terminal_title.h"

#include <array>

namespace ft757::platform::posix {
namespace {

// Terminals that take xterm's title code although their entry (often just
// "xterm-256color") names no status line.
constexpr std::array<std::string_view, 10> kTitledFamilies = {
    "xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty", "vte", "gnome", "konsole",
};

constexpr std::string_view kTitlePush = "\033[22;0t";

}  // namespace

TitleCodes TitleCodesFor(std::string_view term, bool hasStatusLine, const char* toStatusLine,
                         const char* fromStatusLine) {
  if (hasStatusLine && toStatusLine != nullptr && fromStatusLine != nullptr && *toStatusLine != '\0') {
    return {toStatusLine, fromStatusLine};
  }
  // A matching prefix is enough: tmux-256color takes the codes through tmux, while linux matches
  // no family and gets empty codes.
  for (std::string_view family : kTitledFamilies) {
    if (term.substr(0, family.size()) == family) return {"\033]2;", "\007"};
  }
  return {};
}

std::string TitleShown(const TitleCodes& codes, std::string_view title) {
  if (!codes.Usable()) return "";
  std::string text(kTitlePush);
  text += codes.start;
  for (char ch : title) {
    const auto byte = static_cast<unsigned char>(ch);
    // A BEL (0x07) inside the title would end the code early. Bytes from 0x80 on pass, so UTF-8
    // stays whole.
    if (byte >= 0x20 && byte != 0x7F) text += ch;
  }
  return text + codes.end;
}

}  // namespace ft757::platform::posix
