// The serial ports --list-ports finds, on a made-up /dev and /sys.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/port_list.h"

namespace ft757::platform::posix {
namespace {

namespace fs = std::filesystem;

// Builds a small tree in the temporary folder and passes its root, so the result does not depend
// on the ports of the machine.
TEST(PortList, NamesTheStableNamesThenTheAdaptersThenTheRealUarts) {
  const fs::path root = fs::temp_directory_path() / ("ft757-ports-" + std::to_string(getpid()));
  fs::create_directories(root / "dev/serial/by-id");
  // Out of order on purpose: as text, ttyUSB10 would sort before ttyUSB2. tty0 and null are no
  // serial ports and must not be listed.
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyUSB0", "ttyACM0", "ttyAMA1", "ttyAMA0", "ttyS0", "ttyS1", "ttyS10", "tty0", "null"}) {
    std::ofstream(root / "dev" / name);
  }
  // The target is relative to the link's own folder, so two steps up lead to the made-up dev.
  fs::create_symlink("../../ttyUSB0", root / "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5-if00-port0");
  fs::create_symlink("../../ttyACM0", root / "dev/serial/by-id/usb-Arduino_Uno_75-if00");
  fs::create_symlink("ttyAMA0", root / "dev/serial0");
  // The kernel makes every ttyS; only those with a UART have a type other than 0.
  for (const auto& [name, type] : {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}, std::pair{"ttyS10", "4"}}) {
    fs::create_directories(root / "sys/class/tty" / name);
    std::ofstream(root / "sys/class/tty" / name / "type") << type << "\n";
  }
  // Paths are shown without the root. A port with a stable name is listed again under its plain
  // one, and ttyS1 is absent because its type is 0.
  const std::vector<std::string> expected = {
      "/dev/serial/by-id/usb-Arduino_Uno_75-if00 -> /dev/ttyACM0",
      "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5-if00-port0 -> /dev/ttyUSB0",
      "/dev/serial0 -> /dev/ttyAMA0",
      "/dev/ttyUSB0",
      "/dev/ttyUSB2",
      "/dev/ttyUSB10",
      "/dev/ttyACM0",
      "/dev/ttyAMA0",
      "/dev/ttyAMA1",
      "/dev/ttyS0",
      "/dev/ttyS10",
  };
  EXPECT_EQ(ListSerialPorts(root.string()), expected);
  // Takes the whole tree away, so the second call meets a root that does not exist.
  fs::remove_all(root);
  // Without any of them, nothing.
  EXPECT_EQ(ListSerialPorts(root.string()), std::vector<std::string>{});
}

}  // namespace
}  // namespace ft757::platform::posix
