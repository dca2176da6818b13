#pragma once
// The serial line to the transceiver. It is only ever written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ft757::platform {

// How the line is driven, given when it is opened.
struct SerialSettings {
  // A pause after each byte of a block, each byte first waiting until the one
  // before it has left the port; 0 hands the block over in one write.
  int byteDelayMs = 0;
};

struct SerialWriteResult {
  int error = 0;         // 0 when every byte was handed to the port, else an errno value
  std::string reason;    // the system's words for the error, empty on success
  std::size_t sent = 0;  // bytes of this block that went out, all of them on success
  // Bytes of a block cut by an earlier failure that went out first, ahead of
  // this one, so that the radio got that block whole.
  std::size_t restBefore = 0;
  bool Ok() const { return error == 0; }
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Hands every byte to the port, in order, or reports why it could not. A
  // failure throws away nothing that earlier writes handed over. After a
  // block that went out in part, the radio still waits for its rest: that
  // goes out first, ahead of the next block, so that only whole blocks reach
  // the radio.
  virtual SerialWriteResult Write(std::span<const std::uint8_t> bytes) = 0;
  // The device's name, for messages.
  virtual std::string Device() const = 0;
};

}  // namespace ft757::platform
