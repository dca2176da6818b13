/*
 * Sends a block byte by byte, draining the port before and after each one, and stops at the first
 * failure with the count of bytes gone.
 */
#include "platform/backend/paced_write.h"

#include <thread>

namespace ft757::platform::backend {

SerialWriteResult WritePaced(PacedPort& port, std::span<const std::uint8_t> bytes, int byteDelayMs, int timeoutMs) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!port.DrainedBefore(deadline)) return port.TimedOut(at, bytes.size());
    SerialWriteResult result = port.WriteByte(bytes[at], deadline);
    if (!result.Ok()) {
      result.sent = at;
      return result;
    }
    // This byte was already handed over, so it counts: a timeout here at index 2 reports 3, one
    // before the write 2.
    if (!port.DrainedBefore(deadline)) return port.TimedOut(at + 1, bytes.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(byteDelayMs));
  }
  return {0, {}, bytes.size()};
}

}  // namespace ft757::platform::backend
