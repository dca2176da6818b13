#pragma once
// The network port alone, without a screen (--no-screen): the same on every
// platform, over the platform's own wait and ending signals.

#include <functional>

#include "run/network_port.h"

namespace ft757 {

// The clients' sets go to the line between two waits until an ending signal
// comes, which ends it after the block in flight: SIGTERM or Ctrl-C (on
// Windows Ctrl-C and Ctrl-Break), the ways a service is stopped, with status
// done; any other (a hang-up, Ctrl-\, the console closed) with the status a
// shell gives it. `wait` returns once something came; `takeEnding` gives
// that status (128 + the signal's number) for the ending that came since the
// last look, taking it, and 0 while none did. Returns the exit status.
int ServeWithoutScreen(NetworkPort& network, const std::function<void()>& wait,
                       const std::function<int()>& takeEnding);

}  // namespace ft757
