#pragma once
// The serial line to the transceiver on a POSIX tty: 4800 baud, 8 data bits,
// no parity, 2 stop bits, no flow control, DTR and RTS raised, raw bytes out.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/serial_line.h"

namespace ft757 {

// The settings the line needs, built on top of the port's current ones.
termios LineSettings(const termios& current);

// Names every setting of the line that `actual` does not hold (comma
// separated), or is empty when the port took them all.
std::string SettingsMismatch(const termios& actual);

// Who may use the device, for the hint when access is refused.
struct DeviceOwner {
  std::string group;        // the owning group's name, empty when unknown
  bool groupIsRoot = false;  // joining root's group is no advice to give
  bool groupMayUse = false;  // the group has read and write permission
};

// The operator's message when `device` cannot be opened: the device, the
// system's reason, and on a second line a hint that fits the error.
std::string OpenFailureMessage(const std::string& device, int error, const DeviceOwner& owner);

class PosixSerialLine : public SerialLine {
 public:
  // Takes over an open, fully set up descriptor.
  PosixSerialLine(int fd, std::string device);
  ~PosixSerialLine() override;
  PosixSerialLine(const PosixSerialLine&) = delete;
  PosixSerialLine& operator=(const PosixSerialLine&) = delete;

  SerialWriteResult Write(std::span<const std::uint8_t> bytes) override;
  std::string Device() const override { return device_; }

 private:
  int fd_;
  std::string device_;
};

// Opens and sets up the port, holding it exclusively. On failure returns null
// and leaves the operator's message in `error`.
std::unique_ptr<PosixSerialLine> OpenSerialLine(const std::string& device, std::string& error);

}  // namespace ft757
