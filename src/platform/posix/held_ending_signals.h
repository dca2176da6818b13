#pragma once
// Ctrl-C, Ctrl-\, SIGTERM and a hang-up held for as long as this lives, to be
// taken between command blocks. A signal the program was started with
// ignored (nohup, a background job of a script) stays ignored.

#include <signal.h>

#include "platform/ending_signals.h"

namespace ft757::platform::posix {

class HeldEndingSignals : public EndingSignals {
 public:
  HeldEndingSignals();
  ~HeldEndingSignals() override;
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

  int Take() override;

 private:
  sigset_t held_;
  sigset_t before_;
};

}  // namespace ft757::platform::posix
