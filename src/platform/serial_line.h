#pragma once
// The serial line to the transceiver. It is only ever written.

#include <cstdint>
#include <span>
#include <string>

namespace ft757 {

struct SerialWriteResult {
  int error = 0;       // 0 when every byte was handed to the port, else an errno value
  std::string reason;  // the system's words for the error, empty on success
  bool Ok() const { return error == 0; }
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Hands every byte to the port, in order, or reports why it could not.
  virtual SerialWriteResult Write(std::span<const std::uint8_t> bytes) = 0;
  // The device's name, for messages.
  virtual std::string Device() const = 0;
};

}  // namespace ft757
