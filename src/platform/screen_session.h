#pragma once
// A backend's screen, opened for one run of the screen program, with the
// keyboard, the wait, the speaker and the clock that go with it.

#include "platform/clock.h"
#include "platform/errands.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/wait.h"

namespace ft757::platform {

struct ScreenDevices {
  Keyboard& keyboard;
  Wait& wait;
  Speaker& speaker;
  Clock& clock;
};

class ScreenSession {
 public:
  virtual ~ScreenSession() = default;
  virtual ScreenDevices Devices() = 0;
  // What the wait does between two waits (for a key, or in the clock's
  // pauses); null: nothing.
  virtual void ServeBetweenWaits(Errands* errands) = 0;
  // Shows the page's last state and gives the screen back.
  virtual void Close() = 0;
};

}  // namespace ft757::platform
