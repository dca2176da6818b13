#pragma once
// A backend's screen, opened for one run of the screen program, with the
// keyboard, the speaker and the clock that go with it.

#include "platform/clock.h"
#include "platform/errands.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace ft757 {

struct ScreenDevices {
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
};

class ScreenSession {
 public:
  virtual ~ScreenSession() = default;
  virtual ScreenDevices Devices() = 0;
  // What the keyboard's and the clock's waits do between two waits; null:
  // nothing.
  virtual void ServeBetweenWaits(Errands* errands) = 0;
  // Shows the page's last state and gives the screen back.
  virtual void Close() = 0;
};

}  // namespace ft757
