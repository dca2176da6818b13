/*
 * Times one request after another with a single timer, armed when a new request begins and stopped
 * when none is open, while a running number tells each handler whether its arming still counts.
 */
#include "net/line_deadline.h"

#include <string>
#include <utility>

namespace ft757 {

void LineDeadline::Watch(bool unfinished, std::uint64_t ended, std::function<void()> expired) {
  if (!unfinished || limit_.count() <= 0) {
    Stop();
    return;
  }
  // With 3 ended, a fourth sent byte by byte keeps its first deadline; an unfinished fifth, seen
  // with 4 ended, gets a new one.
  if (armed_ && armedAt_ == ended) return;  // the same request, still going
  armedAt_ = ended;
  Arm(std::move(expired));
}

void LineDeadline::Extend(std::function<void()> expired) { Arm(std::move(expired)); }

void LineDeadline::Arm(std::function<void()> expired) {
  armed_ = true;
  const std::uint64_t arming = ++arming_;
  timer_.expires_after(limit_);
  timer_.async_wait([this, arming, expired = std::move(expired)](const asio::error_code& error) {
    // `expired` keeps this alive; an arming replaced or stopped since is stale.
    if (error || arming != arming_) return;
    armed_ = false;
    expired();
  });
}

void LineDeadline::Stop() {
  if (!armed_) return;
  armed_ = false;
  // cancel() cannot recall a handler already queued as expired; the changed number makes that one
  // return.
  ++arming_;
  timer_.cancel();
}

std::string DurationText(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0) return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

}  // namespace ft757
