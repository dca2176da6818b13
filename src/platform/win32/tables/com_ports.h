#pragma once
// Serial ports as Windows names them (COM1, COM10), and what the program says
// when one cannot be used. Pure, so it is tested on every platform.

#include <cstdint>
#include <string>
#include <vector>

namespace ft757::platform::win32 {

// The name CreateFileW opens: "COM10" becomes "\\.\COM10" (without the prefix
// only COM1-COM9 can be opened), a trailing colon as in "COM3:" is dropped,
// and a name that already is a path stays as it is.
std::string ComDevicePath(const std::string& name);

// The port's own name, the same however it is written: "\\.\com9" and
// "COM9:" are both "COM9". Upper case, without the device prefix and the
// trailing colon, with each backslash as "/".
std::string PortKey(const std::string& name);

// Whether the name is that of a COM port (COM and a number), written in any
// of the ways ComDevicePath takes.
bool IsComPortName(const std::string& name);

// The name of the lock the program holds a port by while it uses it, seen
// by every session: "Global\ft757cat-port-COM9".
std::string PortLockName(const std::string& name);

// What a name that cannot be the radio's line names instead.
enum class NotAPort { kFolder, kFile, kOtherDevice };

// The operator's message for a name that is not a COM port.
std::string NotAPortMessage(const std::string& device, NotAPort what);

// The port names in the order of their numbers: COM2 before COM10.
std::vector<std::string> SortedPortNames(std::vector<std::string> names);

// The errno value that tells the port-fault message what went wrong, for a
// Windows error code; EINVAL, with the system's own words shown, for the rest.
int ErrnoOfWindowsError(std::uint32_t error);

// The operator's message when `device` cannot be opened: the device, the
// system's reason, and on a second line a hint that fits, naming the COM
// ports present when the port is not there. A refusal is taken as the port
// being in use only where `device` is a port.
std::string ComOpenFailureMessage(const std::string& device, std::uint32_t error, const std::string& reason,
                                  const std::vector<std::string>& portsPresent);

}  // namespace ft757::platform::win32
