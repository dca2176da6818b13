/*
 * Writes client events to the log, one line each at first and as counts once too many come within
 * a second. The first event starts a timer; while counts keep coming, each expiry writes them and
 * starts the next second.
 */
#include "net/client_event_lines.h"

#include <vector>

namespace ft757::net {

ClientEventLines::ClientEventLines(asio::io_context& io, platform::EventLog& log, EventPace pace)
    : second_(io), log_(log), pace_(pace) {}

ClientEventLines::~ClientEventLines() {
  *alive_ = false;
  // Counts still waiting for the timer would otherwise be lost.
  SayCounts();
}

void ClientEventLines::Report(const ServerEvent& event) {
  if (!inSecond_) StartSecond();
  // With the default pace, events 1 to 5 get their own lines and the sixth starts the summing,
  // which lasts beyond this second.
  if (!summing_ && written_ < pace_.linesPerSecond) {
    ++written_;
    log_.Write(event.text);
    return;
  }
  summing_ = true;
  switch (event.kind) {
    case ServerEvent::Kind::kConnected:
      ++connected_;
      break;
    case ServerEvent::Kind::kLeft:
      ++left_;
      break;
    case ServerEvent::Kind::kRefused:
      ++refused_;
      break;
    case ServerEvent::Kind::kSetRefused:
      // Said by the program itself, never summed.
      break;
  }
}

void ClientEventLines::StartSecond() {
  inSecond_ = true;
  written_ = 0;
  second_.expires_after(pace_.second);
  second_.async_wait([this, alive = std::weak_ptr<bool>(alive_)](const asio::error_code& error) {
    // An expiry already queued can still run after the destructor, so the flag is checked before
    // the object is touched.
    const std::shared_ptr<bool> live = alive.lock();
    if (!error && live && *live) OnSecondOver();
  });
}

void ClientEventLines::OnSecondOver() {
  inSecond_ = false;
  // The timer is not restarted here; the next event does that.
  if (connected_ + left_ + refused_ == 0) {
    summing_ = false;  // a quiet second: the next events are written one by one again
    return;
  }
  SayCounts();
  StartSecond();
}

void ClientEventLines::SayCounts() {
  const std::string text = ClientCountsText(connected_, left_, refused_);
  if (text.empty()) return;
  log_.Write(text);
  connected_ = left_ = refused_ = 0;
}

std::string ClientCountsText(std::size_t connected, std::size_t left, std::size_t refused) {
  std::vector<std::string> parts;
  const auto add = [&](std::size_t count, const char* what) {
    if (count == 0) return;
    std::string part = std::to_string(count);
    // Only the first part names the clients: 0, 1 and 2 give "1 client left, 2 refused in the last
    // second".
    if (parts.empty()) part += count == 1 ? " client" : " clients";
    parts.push_back(part + " " + what);
  };
  add(connected, "connected");
  add(left, "left");
  add(refused, "refused");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text.empty() ? text : text + " in the last second";
}

}  // namespace ft757::net
