#pragma once
// The program's one wait, as the road out to the line sees it: a block is
// handed to the line, and until it went out or failed the wait goes on with
// everything that does not need the line (the clients' gets, connections
// coming and going, timers). Keys and signals that come meanwhile stay noted
// for the waits after it, so what follows the block keeps its order.

#include <cstdint>
#include <span>

#include "platform/serial_line.h"

namespace ft757 {

class Wait {
 public:
  virtual ~Wait() = default;
  // Writes the bytes on the line and returns what it reported, once it has.
  virtual SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) = 0;
};

// Where nothing else is served (a run of --send, the tests): the write in
// the caller's own time.
class DirectWait final : public Wait {
 public:
  SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) override { return line.Write(bytes); }
};

}  // namespace ft757
