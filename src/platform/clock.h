#pragma once

namespace ft757::platform {

// A moment in local time, for records that people read.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // A pause of whole seconds. Keys typed meanwhile stay queued for later.
  virtual void PauseSeconds(int seconds) = 0;
  // The local time now, to the millisecond.
  virtual LocalTime Now() = 0;
};

}  // namespace ft757::platform
