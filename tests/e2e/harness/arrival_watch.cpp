/*
 * Stamps incoming bytes on a background thread, which Stop() ends and joins before handing out the
 * times, so nobody writes the vector while it is read.
 */
#include "arrival_watch.h"

namespace ft757::e2e {

ArrivalWatch::ArrivalWatch(PtyPort& port, std::size_t count)
    : watch_([this, &port, count] {
        std::size_t seen = 0;
        while (running_ && seen < count) {
          if (!port.WaitReadable(50)) continue;
          const auto at = std::chrono::steady_clock::now();
          const std::size_t now = port.Received().size();
          // Bytes found in one wake-up share its time: three new ones add three equal entries.
          for (; seen < now; ++seen) arrivals_.push_back(at);
        }
      }) {}

const std::vector<std::chrono::steady_clock::time_point>& ArrivalWatch::Stop() {
  running_ = false;
  if (watch_.joinable()) watch_.join();
  return arrivals_;
}

}  // namespace ft757::e2e
