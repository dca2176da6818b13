#pragma once
// The program's wait while a screen is open, the same for every backend: the
// platform's input taken into the key queue, the screen brought up to date
// before it sleeps, and the errands done between two waits, here and nowhere
// else. The line's writes go through the program's wait for the line.

#include "platform/backend/key_input.h"
#include "platform/backend/key_queue.h"
#include "platform/errands.h"
#include "platform/wait.h"

namespace ft757::platform::backend {

class ScreenWait final : public Wait {
 public:
  ScreenWait(KeyInput& input, KeyQueue& keys, Wait& lineWait) : input_(input), keys_(keys), lineWait_(lineWait) {}

  SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) override {
    return lineWait_.Write(line, bytes);
  }
  void ForKey() override;
  void DiscardTypedAhead() override;

  // A pause of whole seconds, the screen shown first: keys typed meanwhile
  // are queued for later, a resize is redrawn at once and the errands are
  // done as they come.
  void Pause(int seconds);
  // What is done between two waits; null: nothing.
  void Serve(Errands* errands) { errands_ = errands; }

 private:
  void RunErrands();

  KeyInput& input_;
  KeyQueue& keys_;
  Wait& lineWait_;
  Errands* errands_ = nullptr;
};

}  // namespace ft757::platform::backend
