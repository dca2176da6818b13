#include "platform/posix/held_ending_signals.h"

#include <pthread.h>

#include <ctime>

#include "platform/posix/program_signals.h"

namespace ft757::platform::posix {
namespace {

bool Ignored(int signal) {
  struct sigaction now {};
  return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

}  // namespace

HeldEndingSignals::HeldEndingSignals() {
  sigemptyset(&held_);
  // A held signal is kept pending even when it is ignored, so those stay out.
  for (int signal : kEndingSignals) {
    if (!Ignored(signal)) sigaddset(&held_, signal);
  }
  pthread_sigmask(SIG_BLOCK, &held_, &before_);
}

HeldEndingSignals::~HeldEndingSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int HeldEndingSignals::Take() {
  const timespec now{0, 0};
  const int signal = sigtimedwait(&held_, nullptr, &now);
  return signal > 0 ? signal : 0;
}

}  // namespace ft757::platform::posix
