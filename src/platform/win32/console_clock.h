#pragma once
// The Windows clock without a console: it tells the local time and sleeps
// through a pause. The screen program's clock, whose pauses keep reading
// keys, is this one in a DeviceSession (backend/device_session.h).

#include "platform/clock.h"

namespace ft757::platform::win32 {

class WindowsClock : public Clock {
 public:
  void PauseSeconds(int seconds) override;
  LocalTime Now() override;
};

}  // namespace ft757::platform::win32
