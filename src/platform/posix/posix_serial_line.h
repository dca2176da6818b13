#pragma once
// The serial line to the transceiver on a POSIX tty: 4800 baud, 8 data bits,
// no parity, 2 stop bits, no flow control, DTR and RTS raised, raw bytes out.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/posix/port_lock.h"
#include "platform/serial_line.h"

namespace ft757::platform::posix {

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
// system's reason, and on a second line a hint that fits the error; for a
// busy port the program that holds it, when known ("minicom (PID 4242)").
std::string OpenFailureMessage(const std::string& device, int error, const DeviceOwner& owner,
                               const std::string& holder = "");

// The port is claimed for one program alone (TIOCEXCL), by nobody whom the
// lock files or the kernel's list of locks name: what that usually means,
// and how to clear it.
std::string UnclaimedExclusiveMessage(const std::string& device);

// A write that the port has not taken whole by then is given up; with a
// byte delay, a byte that has not left the port by then.
inline constexpr int kWriteTimeoutMs = 2000;

// The port stays tied to its device name rather than to one descriptor: a
// write that fails drops the descriptor (the lock file stays, the port is
// still ours), and the next write opens the device afresh with the same
// settings, so that an adapter pulled out and plugged in again just works;
// one that comes back as another device takes that device's lock.
class PosixSerialLine : public SerialLine {
 public:
  // Takes over an open, fully set up, non-blocking descriptor; with -1 the
  // device is opened by the first write.
  PosixSerialLine(int fd, std::string device, SerialSettings settings = {}, PortLock lock = {},
                  std::string lockDirectory = kLockDirectory);
  ~PosixSerialLine() override;
  PosixSerialLine(const PosixSerialLine&) = delete;
  PosixSerialLine& operator=(const PosixSerialLine&) = delete;

  // Hands the whole block to the port within kWriteTimeoutMs, or reports why
  // not (ETIMEDOUT when the line took too little) and how much of it went.
  // With a byte delay each byte is written alone, waits until it has left
  // the port, then the pause; the deadline holds for each byte. The signals
  // that end or stop the program are held meanwhile, so a block is never cut
  // in half.
  SerialWriteResult Write(std::span<const std::uint8_t> bytes) override;
  std::string Device() const override { return device_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  // The block within its deadline, paced or in one go.
  SerialWriteResult WriteBlock(std::span<const std::uint8_t> bytes);
  // Gives up the descriptor after a failure. What earlier blocks handed over
  // is still queued and stays so: those were reported as sent.
  void Drop();

  int fd_;
  std::string device_;
  SerialSettings settings_;
  // Kept while the descriptor is dropped and opened again: the port is still ours.
  PortLock lock_;
  std::string lockDirectory_;
  // The rest of a block cut by a failure, owed to the radio ahead of the next.
  std::vector<std::uint8_t> owed_;
};

// Opens and sets up the port, holding it exclusively: its lock file in
// `lockDirectory` as other serial programs share it, an flock, and the
// terminal's exclusive mode (TIOCEXCL). On failure returns null and leaves
// the operator's message in `error`.
std::unique_ptr<PosixSerialLine> OpenSerialLine(const std::string& device, std::string& error,
                                                const SerialSettings& settings = {},
                                                const std::string& lockDirectory = kLockDirectory);

}  // namespace ft757::platform::posix
