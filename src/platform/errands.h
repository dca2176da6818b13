#pragma once
// Work that comes in from outside the keyboard while the program waits for a
// key (a command from a network client). The program's wait does it between
// two waits (for a key, or in the clock's pauses), outside anything it was
// running, so it may write to the screen and the serial line, and even wait
// for a key itself.

namespace ft757::platform {

class Errands {
 public:
  virtual ~Errands() = default;
  // Whether anything has come in that Run() would do.
  virtual bool Waiting() const = 0;
  // Does what has come in since the last call; nothing when nothing has.
  virtual void Run() = 0;
};

}  // namespace ft757::platform
