#pragma once
// A keyboard that decodes what its terminal or console sends into PC keys
// and queues them, so a key can be looked at without taking it. Keys typed
// ahead are taken one after another without the screen being brought up to
// date between them: only the state the program comes to wait in is shown.

#include <deque>

#include "platform/errands.h"
#include "platform/keyboard.h"

namespace ft757 {

class QueuedKeyboard : public Keyboard {
 public:
  bool KeyWaiting() override;
  void AwaitKey() override;
  Key ReadKey() override;

  // Reads what has come into the queue, waiting up to `timeoutMs` for the
  // first input (-1: without limit, 0: not at all). Returns whether
  // anything came, perhaps before the time is up.
  virtual bool Pump(int timeoutMs) = 0;

  // What the waits do between two waits; none by default.
  void SetErrands(Errands* errands) { errands_ = errands; }
  // One Pump() and then the errands, with the screen brought up to date:
  // the wait of the clock's pause.
  bool PumpAndRunErrands(int timeoutMs);

 protected:
  // Brings the screen up to date, before the program waits or polls.
  virtual void PresentScreen() = 0;
  // Whether the errands have work: a wait for a key that a handler ended
  // without any goes on waiting, with nothing else done.
  bool ErrandsWaiting() const { return errands_ != nullptr && errands_->Waiting(); }
  void Push(Key key) { queue_.push_back(key); }

 private:
  void RunErrands();

  std::deque<Key> queue_;
  Errands* errands_ = nullptr;
};

}  // namespace ft757
