#pragma once
// The signals that ask a run of commands from the command line to end, held
// while the run lasts so that none lands between a block going out and its
// report; the run looks between blocks.

namespace ft757::platform {

class EndingSignals {
 public:
  virtual ~EndingSignals() = default;
  // The signal that came since the last look, taken so that it does not end
  // the program itself; 0 when none did.
  virtual int Take() = 0;
};

}  // namespace ft757::platform
