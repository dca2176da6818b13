// The COM port backend under wine: the line settings it asks of a port and
// reads back, and what a port that is not there gives.

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/com_port_list.h"
#include "platform/win32/com_serial_line.h"
#include "platform/win32/port_lock.h"
#include "platform/win32/tables/com_ports.h"
#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {
namespace {

// Starts from settings that contradict the wanted ones, so a field that ApplyLineSettings failed
// to set would show up in the tests.
DCB LineDcb() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  // Whatever the port held before: 9600 7E1 with every kind of flow control.
  dcb.BaudRate = 9600;
  dcb.ByteSize = 7;
  dcb.Parity = EVENPARITY;
  dcb.fParity = TRUE;
  dcb.StopBits = ONESTOPBIT;
  dcb.fOutxCtsFlow = TRUE;
  dcb.fOutxDsrFlow = TRUE;
  dcb.fDsrSensitivity = TRUE;
  dcb.fOutX = TRUE;
  dcb.fInX = TRUE;
  dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  dcb.fNull = TRUE;
  ApplyLineSettings(dcb);
  return dcb;
}

TEST(ComSerialLine, AsksFor4800Baud8N2WithoutFlowControlAndWithDtrAndRts) {
  const DCB dcb = LineDcb();
  EXPECT_EQ(dcb.BaudRate, 4800u);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.Parity, NOPARITY);
  EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
  EXPECT_TRUE(dcb.fBinary);
  EXPECT_FALSE(dcb.fParity || dcb.fOutxCtsFlow || dcb.fOutxDsrFlow || dcb.fDsrSensitivity || dcb.fOutX || dcb.fInX);
  EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
  EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_ENABLE));
  EXPECT_FALSE(dcb.fNull || dcb.fErrorChar || dcb.fAbortOnError);
  // Empty text means no mismatch, which also makes LineDcb the clean starting point for the
  // spoiled cases below.
  EXPECT_EQ(DcbMismatch(dcb), "");
}

TEST(ComSerialLine, NamesEverySettingThePortDidNotTake) {
  struct Case {
    const char* what;
    // Changes a single setting; the lambdas capture nothing and so convert to this plain function
    // pointer.
    void (*spoil)(DCB&);
    const char* named;
  };
  const Case cases[] = {
      {"speed", [](DCB& d) { d.BaudRate = 9600; }, "speed 9600 instead of 4800"},
      {"data bits", [](DCB& d) { d.ByteSize = 7; }, "not 8 data bits"},
      {"stop bits", [](DCB& d) { d.StopBits = ONESTOPBIT; }, "not 2 stop bits"},
      {"parity", [](DCB& d) { d.Parity = EVENPARITY; }, "parity on"},
      {"CTS", [](DCB& d) { d.fOutxCtsFlow = TRUE; }, "hardware flow control on"},
      {"RTS handshake", [](DCB& d) { d.fRtsControl = RTS_CONTROL_HANDSHAKE; }, "hardware flow control on"},
      {"DSR", [](DCB& d) { d.fOutxDsrFlow = TRUE; }, "DSR/DTR flow control on"},
      {"XON/XOFF", [](DCB& d) { d.fOutX = TRUE; }, "software flow control on"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so the spoiling of one does not carry over to the next.
    DCB dcb = LineDcb();
    c.spoil(dcb);
    EXPECT_EQ(DcbMismatch(dcb), c.named) << c.what;
  }
  // Two faults at once must both be named, joined by a comma.
  DCB both = LineDcb();
  both.ByteSize = 7;
  both.StopBits = ONESTOPBIT;
  EXPECT_EQ(DcbMismatch(both), "not 8 data bits, not 2 stop bits");
}

TEST(ComSerialLine, APortThatIsNotThereIsNamedWithThePortsThereAre) {
  std::string error;
  EXPECT_EQ(OpenComSerialLine("COM42", error), nullptr);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix;
  // the system's reason follows it.
  EXPECT_EQ(error.rfind("cannot open serial port COM42: ", 0), 0u) << error;
  // Which ports exist depends on the machine, so either ending is accepted, but one of them must
  // be there.
  const bool listsPorts = error.find("\nthe COM ports present: COM") != std::string::npos;
  const bool saysNone = error.find("\nno COM port is present") != std::string::npos;
  EXPECT_TRUE(listsPorts || saysNone) << error;
}

TEST(ComSerialLine, AWriteToAPortThatIsNotThereFailsAndTriesAgainNextTime) {
  // Starts without an open port, so Write has to try opening COM43 itself.
  ComSerialLine line(INVALID_HANDLE_VALUE, "COM43");
  const std::uint8_t block[] = {0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};
  // The second round shows that a failed attempt leaves the line able to try again and to report
  // the same error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const SerialWriteResult result = line.Write(block);
    EXPECT_EQ(result.error, ENOENT) << result.reason;
    EXPECT_FALSE(result.reason.empty());
    EXPECT_FALSE(line.IsOpen());
  }
  EXPECT_EQ(line.Device(), "COM43");
}

// The registry and the DOS devices both name most ports (wine's COM1 too):
// each is listed once, in the order of the numbers.
TEST(ComPortsPresent, ListsEachPortOnceInOrder) {
  const std::vector<std::string> ports = ComPortsPresent();
  // Sorting a list that is already in order changes nothing, so equality proves the order.
  EXPECT_EQ(ports, SortedPortNames(ports));
  std::set<std::string> keys;
  for (const std::string& port : ports) {
    EXPECT_FALSE(port.empty());
    // Duplicates are found by key and not by spelling; insert reports false when the key is
    // already there.
    EXPECT_TRUE(keys.insert(PortKey(port)).second) << port << " twice";
  }
}

TEST(ComSerialLine, WhatIsNotAComPortIsRefusedAsSuchAndNotAsInUse) {
  const std::string file = "C:\\ft757-not-a-port.txt";
  // Creates an empty file and closes it at once. The handle shares nothing, so left open it would
  // make the file look in use, the very message this test rules out.
  CloseHandle(CreateFileW(WideOf(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  const struct {
    std::string device;
    std::string said;
  } cases[] = {
      {"C:\\windows", "cannot use C:\\windows as the serial port: it is a folder, not a COM port\n"},
      {file, "cannot use " + file + " as the serial port: it is a file, not a COM port\n"},
      {"NUL", "cannot use NUL as the serial port: it is a device, but not a COM port\n"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(OpenComSerialLine(c.device, error), nullptr) << c.device;
    EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    EXPECT_EQ(error.find("in use"), std::string::npos) << error;
  }
  DeleteFileW(WideOf(file).c_str());
}

// The lock is the port's, however its name is written, until it is given up.
TEST(PortLock, HoldsAPortAgainstEveryOtherTakerUntilReleased) {
  PortLock first;
  EXPECT_EQ(first.Take("COM77"), 0u);
  EXPECT_EQ(first.Take("COM77"), 0u);  // already ours
  PortLock second;
  // The same port in three spellings: as taken, in lower case with a colon, and as a device path.
  for (const char* name : {"COM77", "com77:", "\\\\.\\COM77"}) {
    EXPECT_EQ(second.Take(name), static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION)) << name;
    EXPECT_FALSE(second.Held());
  }
  // A refused lock is still usable for another port.
  EXPECT_EQ(second.Take("COM78"), 0u);
  first.Release();
  PortLock third;
  // Succeeds while the first lock object still exists, so it is Release and not destruction that
  // frees the port.
  EXPECT_EQ(third.Take("com77"), 0u);
}

TEST(Utf16, CarriesTextBothWays) {
  // The bytes C3 A4 are U+00E4 and E2 95 90 are U+2550, so both a two-byte and a three-byte UTF-8
  // sequence are converted.
  const std::string text = "Frequenz \xC3\xA4 \xE2\x95\x90";  // ä ═
  EXPECT_EQ(WideOf(text), L"Frequenz \u00E4 \u2550");
  EXPECT_EQ(Utf8Of(WideOf(text)), text);
  EXPECT_EQ(WideOf(""), L"");
  EXPECT_FALSE(SystemErrorText(ERROR_FILE_NOT_FOUND).empty());
  // Windows ends its message texts with a line break, which must be gone for the text to fit
  // inside a longer message.
  EXPECT_NE(SystemErrorText(ERROR_FILE_NOT_FOUND).back(), '\n');
}

}  // namespace
}  // namespace ft757::platform::win32
