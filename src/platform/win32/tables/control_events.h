#pragma once
// How the console's control events end the program, with the statuses a
// POSIX shell gives the matching signals: Ctrl-C and Ctrl-Break as Ctrl-C
// (128 + SIGINT), the window closed, the user logging off or the system
// shutting down as a hang-up (128 + SIGHUP).

#include <cstdint>

namespace ft757::platform::win32 {

inline constexpr int kEndedByInterrupt = 130;
inline constexpr int kEndedByHangUp = 129;

// The exit status for the event, 0 for one that does not end the program.
int ExitStatusOfControlEvent(std::uint32_t event);

// Whether the system ends the process as soon as the handler of the event
// returns, so that the handler must wait for the console to be given back.
bool EndsProcessOnReturn(std::uint32_t event);

}  // namespace ft757::platform::win32
