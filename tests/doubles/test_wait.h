#pragma once
// The program's wait as the tests see it: `meanwhile` runs while a block is
// on its way, as the clients' handlers would, with the number of the write;
// then the block is written. A wait for a key calls `onAwait` (tests look at
// the screen at that moment, or feed keys as they go) and ends the test when
// the script has no key left.

#include <functional>
#include <stdexcept>

#include "platform/keyboard.h"
#include "platform/wait.h"

namespace ft757::testing {

// Thrown when the program waits for a key that the script does not have, so a
// test that runs out of keys ends instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("keyboard script exhausted") {}
};

class TestWait final : public platform::Wait {
 public:
  // `keyboard` null: no key ever comes.
  explicit TestWait(platform::Keyboard* keyboard = nullptr) : keyboard_(keyboard) {}

  platform::SerialWriteResult Write(platform::SerialLine& line, std::span<const std::uint8_t> bytes) override {
    ++writes;
    if (meanwhile) meanwhile(writes);
    return line.Write(bytes);
  }
  void ForKey() override {
    if (onAwait) onAwait();
    if (keyboard_ == nullptr || !keyboard_->KeyWaiting()) throw ScriptExhausted();
  }
  void DiscardTypedAhead() override {
    if (keyboard_ != nullptr) keyboard_->DiscardTypedAhead();
  }

  int writes = 0;
  std::function<void(int)> meanwhile;
  std::function<void()> onAwait;

 private:
  platform::Keyboard* keyboard_;
};

}  // namespace ft757::testing
