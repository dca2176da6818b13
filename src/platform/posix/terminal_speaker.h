#pragma once
// The PC speaker on a terminal: its bell.

#include "platform/posix/terminal_screen.h"
#include "platform/speaker.h"

namespace ft757 {

class TerminalSpeaker : public Speaker {
 public:
  explicit TerminalSpeaker(TerminalScreen& screen) : screen_(screen) {}
  void Beep() override { screen_.Bell(); }

 private:
  TerminalScreen& screen_;
};

}  // namespace ft757
