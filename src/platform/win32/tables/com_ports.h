#pragma once
// Serial ports as Windows names them (COM1, COM10), and what the program says
// when one cannot be used. Pure, so it is tested on every platform.

#include <cstdint>
#include <string>
#include <vector>

namespace ft757 {

// The name CreateFileW opens: "COM10" becomes "\\.\COM10" (without the prefix
// only COM1-COM9 can be opened), a trailing colon as in "COM3:" is dropped,
// and a name that already is a path stays as it is.
std::string ComDevicePath(const std::string& name);

// The port names in the order of their numbers: COM2 before COM10.
std::vector<std::string> SortedPortNames(std::vector<std::string> names);

// The errno value that tells the port-fault message what went wrong, for a
// Windows error code; EINVAL, with the system's own words shown, for the rest.
int ErrnoOfWindowsError(std::uint32_t error);

// The operator's message when `device` cannot be opened: the device, the
// system's reason, and on a second line a hint that fits, naming the COM
// ports present when the port is not there.
std::string ComOpenFailureMessage(const std::string& device, std::uint32_t error, const std::string& reason,
                                  const std::vector<std::string>& portsPresent);

}  // namespace ft757
