#include "platform/backend/queued_keyboard.h"

namespace ft757 {

bool QueuedKeyboard::KeyWaiting() {
  // Looked at even with keys queued: a signal is not to wait for the keys
  // typed ahead.
  Pump(0);
  if (!queue_.empty()) return true;
  // A program that only polls sees its screen too.
  PresentScreen();
  return false;
}

void QueuedKeyboard::AwaitKey() {
  Pump(0);
  // Keys typed ahead go on at once: the states between them are drawn only
  // into the page, and the screen gets the one the program comes to wait in.
  if (!queue_.empty()) return;
  // A wait ends for a key or for something else that came (a client's
  // request): that is done between the waits, and shown before the next.
  for (;;) {
    RunErrands();
    if (!queue_.empty()) return;
    PresentScreen();
    Pump(-1);
    if (!queue_.empty()) return;
  }
}

bool QueuedKeyboard::PumpAndRunErrands(int timeoutMs) {
  const bool any = Pump(timeoutMs);
  RunErrands();
  PresentScreen();
  return any;
}

void QueuedKeyboard::RunErrands() {
  if (errands_ != nullptr) errands_->Run();
}

Key QueuedKeyboard::ReadKey() {
  if (queue_.empty()) AwaitKey();
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

}  // namespace ft757
