#include "platform/backend/screen_wait.h"

#include "platform/backend/pumped_pause.h"

namespace ft757::platform::backend {

void ScreenWait::ForKey() {
  // Looked at even with keys queued: a signal is not to wait for the keys
  // typed ahead.
  input_.Pump(0, errands_);
  // Keys typed ahead go on at once: the states between them are drawn only
  // into the page, and the screen gets the one the program comes to wait in.
  if (keys_.KeyWaiting()) return;
  // A wait ends for a key or for something else that came (a client's
  // request): that is done between the waits, and shown before the next.
  for (;;) {
    RunErrands();
    if (keys_.KeyWaiting()) return;
    input_.Present();
    input_.Pump(-1, errands_);
    if (keys_.KeyWaiting()) return;
  }
}

void ScreenWait::DiscardTypedAhead() {
  for (;;) {
    input_.Pump(0, errands_);
    if (!keys_.KeyWaiting()) break;
    keys_.DiscardTypedAhead();
  }
  input_.Present();
}

void ScreenWait::Pause(int seconds) {
  input_.Present();
  PumpedPause(seconds, [this](int ms) {
    input_.Pump(ms, errands_);
    RunErrands();
    input_.Present();
  });
}

void ScreenWait::RunErrands() {
  if (errands_ != nullptr) errands_->Run();
}

}  // namespace ft757::platform::backend
