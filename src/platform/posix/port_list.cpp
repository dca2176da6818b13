#include "platform/posix/port_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace ft757::platform::posix {
namespace {

namespace fs = std::filesystem;

// The names in `folder` that start with `prefix`, digits after it in
// number order (ttyUSB2 before ttyUSB10).
std::vector<std::string> Named(const fs::path& folder, std::string_view prefix) {
  std::vector<std::string> names;
  std::error_code failed;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return names;
}

// The kernel's UART type of a ttyS port; 0 (unknown) where there is no UART.
bool IsRealUart(const fs::path& sys, const std::string& name) {
  std::ifstream type(sys / "class/tty" / name / "type");
  int kind = 0;
  return static_cast<bool>(type >> kind) && kind != 0;
}

// "LINK -> DEVICE" for a link under `folder`, without `root`; empty when
// `link` is no link.
std::string LinkLine(const std::string& root, const fs::path& folder, const std::string& link) {
  std::error_code unread;
  const fs::path target = fs::read_symlink(link, unread);
  if (unread) return "";
  // Relative to the link's folder, as udev makes them ("../../ttyUSB0").
  const std::string device = (target.is_absolute() ? target : (folder / target)).lexically_normal().string();
  return link.substr(root.size()) + " -> " + device.substr(device.rfind(root, 0) == 0 ? root.size() : 0);
}

}  // namespace

std::vector<std::string> ListSerialPorts(const std::string& root) {
  const fs::path dev = fs::path(root + "/dev");
  const fs::path sys = fs::path(root + "/sys");
  std::vector<std::string> ports;
  const fs::path byId = dev / "serial/by-id";
  std::vector<std::string> links;
  std::error_code failed;
  for (const fs::directory_entry& entry : fs::directory_iterator(byId, failed)) links.push_back(entry.path().string());
  std::sort(links.begin(), links.end());
  for (const std::string& link : links) {
    if (std::string line = LinkLine(root, byId, link); !line.empty()) ports.push_back(line);
  }
  // A Raspberry Pi names its GPIO serial line /dev/serial0 (and serial1).
  for (const std::string& name : Named(dev, "serial")) {
    if (std::string line = LinkLine(root, dev, (dev / name).string()); !line.empty()) ports.push_back(line);
  }
  // ttyAMA: the ARM boards' own UARTs (a Raspberry Pi's GPIO serial line).
  for (std::string_view kind : {"ttyUSB", "ttyACM", "ttyAMA"}) {
    for (const std::string& name : Named(dev, kind)) ports.push_back("/dev/" + name);
  }
  for (const std::string& name : Named(dev, "ttyS")) {
    if (IsRealUart(sys, name)) ports.push_back("/dev/" + name);
  }
  return ports;
}

}  // namespace ft757::platform::posix
