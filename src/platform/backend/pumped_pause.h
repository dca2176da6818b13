#pragma once
// A pause of whole seconds spent in the screen's wait: what arrives
// meanwhile is queued for later and a resize is redrawn at once.

#include <chrono>

namespace ft757::platform::backend {

// `pump(ms)` waits up to ms milliseconds for input and takes what came; it
// may return early, and is called again until the time is up.
template <class Pump>
void PumpedPause(int seconds, Pump&& pump) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    pump(static_cast<int>(left));
  }
}

}  // namespace ft757::platform::backend
