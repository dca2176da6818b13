#pragma once

namespace ft757 {

// A pause of whole seconds. Keys typed meanwhile stay queued for later.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void PauseSeconds(int seconds) = 0;
};

}  // namespace ft757
