#pragma once
// The network port alone, without a screen (--no-screen): the same on every
// platform, over the platform's own wait and ending signals.

#include <functional>

#include "frame/network_port.h"

namespace ft757 {

// The clients' sets go to the line between two waits until an ending signal
// comes, which ends it after the block in flight. `wait` returns once
// something came; `takeEnding` gives the signal number of the ending that
// came since the last look (on Windows Ctrl-C or Ctrl-Break as the signal
// whose status it takes), taking it, and 0 while none did. Returns that
// signal: the caller says why it stopped and makes the exit status of it.
int ServeWithoutScreen(NetworkPort& network, const std::function<void()>& wait,
                       const std::function<int()>& takeEnding);

}  // namespace ft757
