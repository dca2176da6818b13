#pragma once

namespace ft757::platform {

// The PC speaker: a short beep of about 800 Hz for about a quarter second.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Beep() = 0;
};

}  // namespace ft757::platform
