/*
 * Turns the ways of writing a port name into a path to open and a key to compare, and Windows
 * error codes into the operator's text. The lock's name, the COM-name test and the in-use test all
 * rest on PortKey, so a change to its form reaches all three. ComOpenFailureMessage maps the error
 * through ErrnoOfWindowsError and picks its hint by that result. Nothing here asks the system for
 * anything: the ports present are passed in.
 */
#include "platform/win32/tables/com_ports.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <tuple>

#include "platform/escaped_text.h"
#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32 {
namespace {

using namespace win;

bool IsPath(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// "COM10" as ("COM", 10) for sorting; names without a number sort by name.
std::tuple<std::string, long, std::string> SortKey(const std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  std::string stem = name.substr(0, digits);
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string number = name.substr(digits);
  // Nine digits at most keep std::stol within a 32-bit long; a longer number counts as none, and
  // -1 sorts before every real number.
  const long value = number.empty() || number.size() > 9 ? -1 : std::stol(number);
  // The name itself breaks ties, so "COM3" and "com3" have a fixed order and equal names end up
  // side by side.
  return {stem, value, name};
}

}  // namespace

std::string ComDevicePath(const std::string& name) {
  std::string bare = name;
  // The colon goes before the path test, which counts a colon as a path's mark: "COM3:" becomes
  // "\\.\COM3", while "C:\x" is returned untouched.
  if (!bare.empty() && bare.back() == ':') bare.pop_back();
  if (bare.empty() || IsPath(bare)) return name;
  return "\\\\.\\" + bare;
}

std::string PortKey(const std::string& name) {
  std::string key = name;
  for (const char* prefix : {"\\\\.\\", "\\\\?\\"}) {
    if (key.rfind(prefix, 0) == 0) key.erase(0, 4);
  }
  if (!key.empty() && key.back() == ':') key.pop_back();
  // The key becomes part of a kernel object's name, where a backslash after "Global\" is not
  // allowed.
  for (char& c : key) c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

bool IsComPortName(const std::string& name) {
  const std::string key = PortKey(name);
  // Four to six characters allow one to three digits: "\\.\com12:" has the key "COM12" and passes,
  // "COM1000" does not.
  return key.size() > 3 && key.size() <= 6 && key.rfind("COM", 0) == 0 &&
         key.find_first_not_of("0123456789", 3) == std::string::npos;
}

std::string PortLockName(const std::string& name) { return "Global\\ft757cat-port-" + PortKey(name); }

std::string NotAPortMessage(const std::string& device, NotAPort what) {
  const char* why = what == NotAPort::kFolder ? "it is a folder, not a COM port"
                    : what == NotAPort::kFile ? "it is a file, not a COM port"
                                              : "it is a device, but not a COM port";
  return "cannot use " + EscapeControls(device) + " as the serial port: " + why +
         "\nname the COM port the radio is on: ft757cat COM3, or FT757_PORT=COM3 (ft757cat --list-ports lists "
         "them)";
}

std::vector<std::string> SortedPortNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
  // std::unique drops only neighbours, so it needs the sort before it; names differing in case
  // both stay.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

int ErrnoOfWindowsError(std::uint32_t error) {
  switch (error) {
    case kErrorFileNotFound:
    case kErrorPathNotFound:
    case kErrorInvalidName:
      return ENOENT;
    // A port that another program holds is refused as "access denied".
    case kErrorAccessDenied:
    // PortLock::Take also returns this code when the lock is held elsewhere.
    case kErrorSharingViolation:
      return EBUSY;
    case kErrorSemTimeout:
    case kWaitTimeout:
      return ETIMEDOUT;
    case kErrorDeviceNotConnected:
    case kErrorDeviceRemoved:
    case kErrorBadUnit:
      return ENODEV;
    case kErrorInvalidHandle:
    case kErrorNotReady:
    case kErrorBadCommand:
    case kErrorGenFailure:
    case kErrorOperationAborted:
    case kErrorIoDevice:
      return EIO;
    default:
      return EINVAL;
  }
}

std::string ComOpenFailureMessage(const std::string& device, std::uint32_t error, const std::string& reason,
                                  const std::vector<std::string>& portsPresent) {
  // A line break in the name must not break the message's lines apart.
  std::string message = "cannot open serial port " + EscapeControls(device) + ": " + reason;
  switch (ErrnoOfWindowsError(error)) {
    case ENOENT:
    case ENODEV: {
      if (portsPresent.empty()) return message + "\nno COM port is present: is the adapter plugged in?";
      std::string list;
      // The list is not empty here, so front() below is valid; COM10 and COM3 are listed as "COM3,
      // COM10" and COM3 is the example.
      for (const std::string& port : SortedPortNames(portsPresent)) list += (list.empty() ? "" : ", ") + port;
      return message + "\nthe COM ports present: " + list + "; give one as DEVICE, e.g. ft757cat " +
             SortedPortNames(portsPresent).front();
    }
    case EBUSY: {
      // Windows refuses a folder or a protected file the same way.
      const std::string key = PortKey(device);
      // A port whose name is not COM and a number still counts if it is among those present,
      // compared by key so that case and prefix do not matter.
      const bool port = IsComPortName(device) || std::any_of(portsPresent.begin(), portsPresent.end(),
                                                             [&](const std::string& p) { return PortKey(p) == key; });
      return port ? message + "\nthe port is in use by another program" : message;
    }
    default:
      return message;
  }
}

}  // namespace ft757::platform::win32
