#pragma once
// The terminal's title, for a note the page itself must not carry (the
// simulated radio): set through the terminal's status line where its entry
// has one, else the way xterm and its kin take it; the title before is
// pushed on the terminal's title stack and popped again when the program
// gives the terminal back. The cells on the screen are not touched.

#include <string>
#include <string_view>

namespace ft757::platform::posix {

// What goes before and after the title's text; both empty where the terminal
// shows no title, or could print the text as cells (the Linux console).
struct TitleCodes {
  std::string start;
  std::string end;
  bool Usable() const { return !start.empty(); }
};

// From TERM and the terminal's entry: whether it has a status line (hs) and
// the codes to it and back (tsl, fsl; null when missing).
TitleCodes TitleCodesFor(std::string_view term, bool hasStatusLine, const char* toStatusLine,
                         const char* fromStatusLine);

// The title before pushed, then the new one, its control characters left out.
std::string TitleShown(const TitleCodes& codes, std::string_view title);

// The title before back again.
inline constexpr std::string_view kTitleBack = "\033[23;0t";

}  // namespace ft757::platform::posix
