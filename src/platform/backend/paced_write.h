#pragma once
// A block written one byte at a time, for a radio that needs a pause after
// each byte: each byte first waits until the one before it has left the
// port, then the pause follows it; each byte has a deadline of its own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serial_line.h"

namespace ft757::platform::backend {

// What a paced write needs of a port.
class PacedPort {
 public:
  using Deadline = std::chrono::steady_clock::time_point;
  virtual ~PacedPort() = default;
  // Waits until the port's output queue is empty; false when the deadline
  // came first. A port that cannot say how much it holds is taken as empty.
  virtual bool DrainedBefore(Deadline deadline) = 0;
  // Hands one byte to the port by the deadline, or reports why not.
  virtual SerialWriteResult WriteByte(std::uint8_t byte, Deadline deadline) = 0;
  // The report of a block given up at its deadline with `sent` of its
  // `size` bytes gone.
  virtual SerialWriteResult TimedOut(std::size_t sent, std::size_t size) = 0;
};

// Writes the block paced by `byteDelayMs`, each byte within `timeoutMs`; a
// failure reports how many bytes went out before it.
SerialWriteResult WritePaced(PacedPort& port, std::span<const std::uint8_t> bytes, int byteDelayMs, int timeoutMs);

}  // namespace ft757::platform::backend
