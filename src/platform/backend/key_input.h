#pragma once
// What a backend's screen wait needs of its platform: the terminal's or the
// console's input taken into the key queue while the program's io_context is
// served, with the program's signals acted on, and the screen brought up to
// date.

#include "platform/errands.h"

namespace ft757::platform::backend {

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Reads what has come into the key queue, waiting up to `timeoutMs` for
  // the first input (-1: without limit, 0: not at all); it may return before
  // the time is up. Each handler of the io_context that runs meanwhile ends a
  // wait with a limit; one without a limit goes on after a handler that
  // brought nothing to do, that is, while `errands` (null: none) have no
  // work.
  virtual void Pump(int timeoutMs, const Errands* errands) = 0;
  // Brings the screen up to date, before the program waits or polls.
  virtual void Present() = 0;
};

}  // namespace ft757::platform::backend
