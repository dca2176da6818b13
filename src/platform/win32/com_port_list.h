#pragma once
// The COM ports present, for --list-ports and for the message about a port
// that is not there.

#include <string>
#include <vector>

namespace ft757::platform::win32 {

// The COM ports the system knows of (COM1, COM3), from the registry's list of
// serial devices and the DOS device names together, each once, in the order
// of their numbers.
std::vector<std::string> ComPortsPresent();

}  // namespace ft757::platform::win32
