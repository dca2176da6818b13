#pragma once
// The program's one wait: for keys, for the line, for the clients, for the
// timers and for the signals. A block handed to the line goes out while the
// wait goes on with everything that does not need the line (the clients'
// gets, connections coming and going, timers); keys and signals that come
// meanwhile stay noted for the waits after it, so what follows the block
// keeps its order. A wait for a key brings the screen up to date before it
// sleeps, and does the errands that came (platform/errands.h) between two
// waits.

#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/serial_line.h"

namespace ft757::platform {

class Wait {
 public:
  virtual ~Wait() = default;
  // Writes the bytes on the line and returns what it reported, once it has.
  virtual SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) = 0;
  // Returns once a key is queued on the keyboard, at once when one is: keys
  // typed ahead go on without the screen drawn between them, and only the
  // state the program comes to sleep in is shown.
  virtual void ForKey() = 0;
  // Throws away every key typed so far, with the screen brought up to date,
  // so that the next key is one pressed after what the screen now shows.
  virtual void DiscardTypedAhead() = 0;
};

// The line's wait without a keyboard: no key can come, and none is typed.
class KeylessWait : public Wait {
 public:
  void ForKey() override { throw std::logic_error("a key was waited for where there is no keyboard"); }
  void DiscardTypedAhead() override {}
};

// Where nothing else is served (a run of --send, the tests): the write in
// the caller's own time.
class DirectWait final : public KeylessWait {
 public:
  SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) override { return line.Write(bytes); }
};

}  // namespace ft757::platform
