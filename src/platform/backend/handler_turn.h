#pragma once
// One turn of the program's io_context in a backend's wait: one handler runs,
// the first that is ready or comes, or the time runs out. The time limit is a
// timer, which sleeps until it is due, where the io_context's own limited
// runs wake every second.

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

namespace ft757::platform::backend {

class HandlerTurn {
 public:
  explicit HandlerTurn(asio::io_context& io) : io_(io), limit_(io) {}
  HandlerTurn(const HandlerTurn&) = delete;
  HandlerTurn& operator=(const HandlerTurn&) = delete;

  // Waits up to `timeoutMs` (-1: without limit) for a handler and runs it.
  void Run(int timeoutMs);

  asio::io_context& Context() { return io_; }

 private:
  asio::io_context& io_;
  asio::steady_timer limit_;
  bool limitArmed_ = false;
};

}  // namespace ft757::platform::backend
