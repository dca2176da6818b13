#pragma once
// The PC speaker in a Windows console: Beep, or the console's bell.

#include "platform/speaker.h"
#include "platform/win32/console_screen.h"

namespace ft757 {

class ConsoleSpeaker : public Speaker {
 public:
  explicit ConsoleSpeaker(ConsoleScreen& screen) : screen_(screen) {}
  void Beep() override { screen_.Bell(); }

 private:
  ConsoleScreen& screen_;
};

}  // namespace ft757
