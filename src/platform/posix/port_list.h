#pragma once
// The serial ports present on Linux, for --list-ports: the stable names under
// /dev/serial/by-id/ with the device each points to, a Raspberry Pi's
// /dev/serial0 and serial1 likewise, then the USB adapters (ttyUSB*), the
// modem-class devices (ttyACM*), the ARM boards' own UARTs (ttyAMA*) and the
// ttyS* ports that are real UARTs (the kernel makes ttyS0-ttyS31 whether or
// not there is one).

#include <string>
#include <vector>

namespace ft757::platform::posix {

// "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5-if00-port0 -> /dev/ttyUSB0",
// "/dev/ttyUSB0", "/dev/ttyS0"; in that order, each kind by number. `root`
// stands in front of /dev and /sys, for the tests.
std::vector<std::string> ListSerialPorts(const std::string& root = "");

}  // namespace ft757::platform::posix
