#pragma once
// Ctrl-C, Ctrl-Break and closing the window, as the signals that ask a run of
// commands from the command line to end. The console's handler only notes
// them; a one-shot run looks between blocks, so the block going out is
// finished and reported, and the ones kept back are named as not sent.

#include "platform/ending_signals.h"
#include "platform/win32/console_control.h"

namespace ft757::platform::win32 {

class ConsoleEndingSignals final : public EndingSignals {
 public:
  explicit ConsoleEndingSignals(const ConsoleControl& control) : control_(control) {}
  // The event's signal number (2 for Ctrl-C and Ctrl-Break, 1 for the window
  // closed), so that the run ends with the same 128 + n as its status. The
  // event stays noted: the program still ends by it once the run is over.
  int Take() override { return control_.EndingSignal(); }

 private:
  const ConsoleControl& control_;
};

}  // namespace ft757::platform::win32
