#pragma once
// What a program left the serial line at, read back from the pseudo-terminal
// itself: a build that is not this machine's (under wine, under qemu-user)
// must set the same line as the native one.

#include <string>

namespace ft757::e2e {

// Empty when the line at `path` is 4800 baud, 8 data bits, 2 stop bits, no
// parity, no flow control and raw; else what is wrong, comma-separated.
std::string LineSettingsWrong(const std::string& path);

}  // namespace ft757::e2e
