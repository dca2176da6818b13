#pragma once
// The ways out that are not quitting: whatever ends the program gives the
// terminal back first, so that the shell is usable and the message readable.

namespace ft757::platform::posix {

// For std::set_terminate: gives back the terminal, says on standard error
// what went wrong (the exception's own words when there is one) and aborts.
[[noreturn]] void EndOnTerminate();

}  // namespace ft757::platform::posix
