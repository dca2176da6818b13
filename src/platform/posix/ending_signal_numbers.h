#pragma once
// The signals that end a program of this system the way quitting does:
// Ctrl-C (SIGINT), SIGTERM, a hang-up (SIGHUP) and Ctrl-\ (SIGQUIT). Listed
// once for everything that catches, holds or waits for them.

#include <signal.h>

namespace ft757::platform::posix {

inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Adds the ending signals to `set`.
inline void AddEndingSignals(sigset_t& set) {
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
}

}  // namespace ft757::platform::posix
