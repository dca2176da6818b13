#include "platform/backend/key_queue.h"

#include <stdexcept>

namespace ft757::platform::backend {

Key KeyQueue::ReadKey() {
  // The wait for a key returns with one queued.
  if (queue_.empty()) throw std::logic_error("a key was taken before one was waited for");
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

}  // namespace ft757::platform::backend
