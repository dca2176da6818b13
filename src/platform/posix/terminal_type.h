#pragma once
// Whether a terminal type can show the page, from its terminfo entry alone.

#include <string>

namespace ft757::platform::posix {

// Why a terminal of type `type` on `outputFd` cannot show the page (unknown
// here, or unable to place the cursor), with advice; empty when it can.
// Nothing is written to the terminal.
std::string UnusableTerminal(const char* type, int outputFd);

}  // namespace ft757::platform::posix
