#pragma once
// When each byte came on a pseudo-terminal, noted by a thread of its own
// while the program runs. The thread wakes a little after a byte has come,
// so a time may be a little late, never early.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "pty_port.h"

namespace ft757::e2e {

class ArrivalWatch {
 public:
  // Watches `port` until `count` bytes have come or Stop() is called.
  ArrivalWatch(PtyPort& port, std::size_t count);
  ~ArrivalWatch() { Stop(); }
  ArrivalWatch(const ArrivalWatch&) = delete;
  ArrivalWatch& operator=(const ArrivalWatch&) = delete;

  // Ends the watch; the arrival time of every byte seen, in order.
  const std::vector<std::chrono::steady_clock::time_point>& Stop();

 private:
  std::vector<std::chrono::steady_clock::time_point> arrivals_;
  std::atomic<bool> running_{true};
  std::thread watch_;
};

}  // namespace ft757::e2e
