#pragma once
// The serial line to the transceiver on a Windows COM port: 4800 baud, 8 data
// bits, no parity, 2 stop bits, no flow control of any kind, DTR and RTS
// raised, held exclusively (and by a lock of our own per port); raw bytes out, a 2-second deadline per write.

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/serial_line.h"
#include "platform/win32/console_control.h"
#include "platform/win32/port_lock.h"

namespace ft757::platform::win32 {

// The settings the line needs, on top of the port's current ones.
void ApplyLineSettings(DCB& dcb);

// Names every setting of the line that `actual` does not hold (comma
// separated), or is empty when the port took them all.
std::string DcbMismatch(const DCB& actual);

// A write that the port has not taken whole by then is given up.
inline constexpr DWORD kComWriteTimeoutMs = 2000;

// The port stays tied to its name rather than to one handle: a write that
// fails gives up the handle, and the next write opens the port afresh with
// the same settings, so that an adapter pulled out and plugged in again just
// works.
class ComSerialLine : public SerialLine {
 public:
  // Takes over an open, fully set up handle; with INVALID_HANDLE_VALUE the
  // port is opened by the first write. With `control`, a block is begun only
  // while nothing has asked the program to end.
  ComSerialLine(HANDLE port, std::string device, SerialSettings settings = {},
                const ConsoleControl* control = nullptr);
  ~ComSerialLine() override;
  ComSerialLine(const ComSerialLine&) = delete;
  ComSerialLine& operator=(const ComSerialLine&) = delete;

  // Hands the whole block to the port within kComWriteTimeoutMs, or reports
  // why not (ETIMEDOUT when the line took too little); paced, one byte at a
  // time with each byte's own deadline. The console's control events are
  // acted on only before a block (ConsoleEnded), never within one.
  SerialWriteResult Write(std::span<const std::uint8_t> bytes) override;
  std::string Device() const override { return device_; }
  bool IsOpen() const { return port_ != INVALID_HANDLE_VALUE; }

  // Opens and sets up the port, and takes its lock; false, with the
  // operator's message in `error`, when it cannot be used.
  bool Open(std::string& error);

 private:
  // Gives up the handle after a failure. Nothing queued is purged: earlier
  // blocks, reported as sent, still go out whole.
  void Drop();
  // The block within the port's time-out, paced or in one go.
  SerialWriteResult WriteWithin(std::span<const std::uint8_t> bytes);

  HANDLE port_;
  // Held from the first opening to the end, through a pulled adapter too.
  PortLock lock_;
  std::string device_;
  SerialSettings settings_;
  const ConsoleControl* control_;
  // The rest of a block cut by a failure, owed to the radio ahead of the next.
  std::vector<std::uint8_t> owed_;
};

// Opens and sets up the port, held exclusively. On failure returns null and
// leaves the operator's message in `error`.
std::unique_ptr<ComSerialLine> OpenComSerialLine(const std::string& device, std::string& error,
                                                 SerialSettings settings = {}, const ConsoleControl* control = nullptr);

}  // namespace ft757::platform::win32
