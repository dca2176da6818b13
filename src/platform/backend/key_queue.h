#pragma once
// The keyboard of every backend: the keys decoded from what the terminal or
// console sent, queued until the program takes them.

#include <deque>

#include "platform/keyboard.h"

namespace ft757::platform::backend {

class KeyQueue final : public Keyboard {
 public:
  bool KeyWaiting() override { return !queue_.empty(); }
  Key ReadKey() override;
  void DiscardTypedAhead() override { queue_.clear(); }
  void Push(Key key) { queue_.push_back(key); }

 private:
  std::deque<Key> queue_;
};

}  // namespace ft757::platform::backend
