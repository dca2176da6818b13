// COM port names, the order they are listed in, and what the program says
// and shows when a port cannot be used.

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/win32/tables/com_ports.h"
#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32 {
namespace {

using namespace win;

TEST(ComPorts, DevicePathsOpenEveryPortNumber) {
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"COM1", "\\\\.\\COM1"},   {"COM10", "\\\\.\\COM10"},       {"com3", "\\\\.\\com3"},
      {"COM3:", "\\\\.\\COM3"},  {"\\\\.\\COM12", "\\\\.\\COM12"}, {"\\\\?\\COM4", "\\\\?\\COM4"},
      {"CNCA0", "\\\\.\\CNCA0"}, {"C:\\ports\\radio", "C:\\ports\\radio"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComDevicePath(c.name), c.path) << c.name;
}

// One port, however it is written, has one key and one lock; only COM and a
// number is a COM port's name.
TEST(ComPorts, APortHasOneNameHoweverItIsWritten) {
  // The key is the name without device prefix and trailing colon, in capitals and with slashes for
  // backslashes: C:\windows becomes C:/WINDOWS. A name that is no COM port still gets a key, as
  // CNCA0 does. COM256 counts as a COM port, but four digits, as in COM1234, do not.
  const struct {
    const char* name;
    const char* key;
    bool comPort;
  } cases[] = {
      {"COM9", "COM9", true},           {"com9", "COM9", true},          {"COM9:", "COM9", true},
      {"\\\\.\\COM9", "COM9", true},    {"\\\\?\\com9", "COM9", true},  {"\\\\.\\COM256", "COM256", true},
      {"CNCA0", "CNCA0", false},        {"COM", "COM", false},           {"COMX", "COMX", false},
      {"C:\\windows", "C:/WINDOWS", false}, {"COM1234", "COM1234", false}, {"NUL", "NUL", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortKey(c.name), c.key) << c.name;
    EXPECT_EQ(IsComPortName(c.name), c.comPort) << c.name;
  }
  EXPECT_EQ(PortLockName("\\\\.\\com12:"), "Global\\ft757cat-port-COM12");
  EXPECT_EQ(PortLockName("COM12"), PortLockName("com12"));
}

TEST(ComPorts, WhatIsNotAComPortIsRefusedAsSuch) {
  EXPECT_EQ(NotAPortMessage("C:\\windows", NotAPort::kFolder),
            "cannot use C:\\windows as the serial port: it is a folder, not a COM port\n"
            "name the COM port the radio is on: ft757cat COM3, or FT757_PORT=COM3 (ft757cat --list-ports lists "
            "them)");
  EXPECT_NE(NotAPortMessage("C:\\x.txt", NotAPort::kFile).find(": it is a file, not a COM port\n"), std::string::npos);
  EXPECT_NE(NotAPortMessage("NUL", NotAPort::kOtherDevice).find(": it is a device, but not a COM port\n"),
            std::string::npos);
  // Refused access is "in use" only for a port.
  EXPECT_EQ(ComOpenFailureMessage("C:\\secret", kErrorAccessDenied, "Access is denied", {"COM3"}),
            "cannot open serial port C:\\secret: Access is denied");
  // CNCA0 is no COM name, but it is in the list of ports present, and that is enough for the "in
  // use" line. In the next check com4: passes by its name alone, with an empty list. C:\secret
  // above has neither, so it gets only the system's text.
  EXPECT_EQ(ComOpenFailureMessage("\\\\.\\CNCA0", kErrorAccessDenied, "Access is denied", {"CNCA0"}),
            "cannot open serial port \\\\.\\CNCA0: Access is denied\nthe port is in use by another program");
  EXPECT_EQ(ComOpenFailureMessage("com4:", kErrorSharingViolation, "Sharing violation", {}),
            "cannot open serial port com4:: Sharing violation\nthe port is in use by another program");
}

// A line break or escape in the name is shown as an escape, so that the
// message keeps its lines and the terminal its state.
TEST(ComPorts, ControlCharactersInTheNameAreEscaped) {
  // The line feed becomes \x and two hex digits, so the 9 after 0a is the name's own last
  // character. The one real line break left is the message's own.
  EXPECT_EQ(ComOpenFailureMessage("COM\n9", kErrorFileNotFound, "not found", {}),
            "cannot open serial port COM\\x0a9: not found\nno COM port is present: is the adapter plugged in?");
  // Escape is shown as \e, two characters, so the 32 compared here are 11 for "cannot use ", 9 for
  // the shown name and 12 for the rest.
  EXPECT_EQ(NotAPortMessage("C:\\x\x1b[2J", NotAPort::kFile).substr(0, 32), "cannot use C:\\x\\e[2J as the seri");
}

TEST(ComPorts, AreListedByTheirNumbers) {
  // Compared as text, COM10 would come before COM2; the number decides instead. COM2 is given
  // twice and listed once.
  EXPECT_EQ(SortedPortNames({"COM10", "COM2", "COM1", "COM2", "COM9"}),
            (std::vector<std::string>{"COM1", "COM2", "COM9", "COM10"}));
}

TEST(ComPorts, WindowsErrorsBecomeTheFaultMessagesReasons) {
  // Access denied becomes EBUSY because a serial port opens for one program at a time and Windows
  // answers a second open with that error. The two codes given as bare numbers are the only rows
  // that expect EINVAL.
  const struct {
    std::uint32_t windows;
    int error;
  } cases[] = {
      {kErrorFileNotFound, ENOENT},     {kErrorPathNotFound, ENOENT},   {kErrorInvalidName, ENOENT},
      {kErrorAccessDenied, EBUSY},      {kErrorSharingViolation, EBUSY}, {kErrorSemTimeout, ETIMEDOUT},
      {kWaitTimeout, ETIMEDOUT},        {kErrorDeviceRemoved, ENODEV},   {kErrorDeviceNotConnected, ENODEV},
      {kErrorBadUnit, ENODEV},          {kErrorGenFailure, EIO},         {kErrorOperationAborted, EIO},
      {kErrorIoDevice, EIO},            {kErrorInvalidHandle, EIO},      {kErrorBadCommand, EIO},
      {kErrorNotReady, EIO},            {87, EINVAL},                    {50, EINVAL},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrnoOfWindowsError(c.windows), c.error) << c.windows;
}

TEST(ComPorts, AMissingPortIsNamedWithThePortsThereAre) {
  // The ports are handed over unsorted and the message sorts them, so the example after "e.g." is
  // COM3, the lowest one present, and not COM10, the first one given.
  EXPECT_EQ(ComOpenFailureMessage("COM7", kErrorFileNotFound, "The system cannot find the file specified",
                                  {"COM10", "COM3"}),
            "cannot open serial port COM7: The system cannot find the file specified\n"
            "the COM ports present: COM3, COM10; give one as DEVICE, e.g. ft757cat COM3");
  EXPECT_EQ(ComOpenFailureMessage("COM7", kErrorFileNotFound, "not found", {}),
            "cannot open serial port COM7: not found\nno COM port is present: is the adapter plugged in?");
  EXPECT_EQ(ComOpenFailureMessage("COM3", kErrorAccessDenied, "Access is denied", {"COM3"}),
            "cannot open serial port COM3: Access is denied\nthe port is in use by another program");
  // An error that means neither missing nor in use adds no second line, even for a port that is in
  // the list.
  EXPECT_EQ(ComOpenFailureMessage("COM3", kErrorGenFailure, "broken", {"COM3"}),
            "cannot open serial port COM3: broken");
}

}  // namespace
}  // namespace ft757::platform::win32
