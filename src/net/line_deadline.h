#pragma once
// The time a client may take over one request: a request begun and not
// ended within the limit closes the connection (a sender of a byte now and
// then holds a slot no longer than that). A client that is quiet between
// requests is not timed. Any accepted socket's session can use it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <asio/any_io_executor.hpp>
#include <asio/steady_timer.hpp>

namespace ft757 {

class LineDeadline {
 public:
  LineDeadline(const asio::any_io_executor& executor, std::chrono::milliseconds limit)
      : timer_(executor), limit_(limit) {}

  // After each read: whether the input now ends inside a request, and how
  // many requests have ended so far. A request begun since the last call
  // starts the limit anew. `expired` is called from the handlers once one
  // request has been unfinished for the limit; it must hold whatever keeps
  // this object alive.
  void Watch(bool unfinished, std::uint64_t ended, std::function<void()> expired);
  // The limit once more from now, for the same request (while the program,
  // not the client, holds it up).
  void Extend(std::function<void()> expired);
  void Stop();

  std::chrono::milliseconds Limit() const { return limit_; }

 private:
  void Arm(std::function<void()> expired);

  asio::steady_timer timer_;
  std::chrono::milliseconds limit_;
  bool armed_ = false;
  std::uint64_t armedAt_ = 0;  // requests ended when it was armed
  std::uint64_t arming_ = 0;   // which arming a handler belongs to
};

// "30 s", "200 ms".
std::string DurationText(std::chrono::milliseconds duration);

}  // namespace ft757
