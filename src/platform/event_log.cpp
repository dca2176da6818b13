#include "platform/event_log.h"

#include <utility>

#include "platform/escaped_text.h"

namespace ft757::platform {

EventLog::EventLog(LogOutput& output, EventLogLimits limits) : output_(output), limits_(limits) {}

EventLog::~EventLog() {
  // No room is awaited any more: what the output does not take now is lost.
  output_.AwaitRoom({});
  awaiting_ = false;
  ending_ = true;
  SayLost();
  Flush();
}

void EventLog::Write(std::string_view text, LineWeight weight) {
  std::string bytes = "ft757cat: " + EscapeControls(text) + "\n";
  SayLost();
  while (Full(bytes.size())) {
    if (weight == LineWeight::kOrdinary || !DropOrdinary()) {
      ++lost_;
      return;
    }
  }
  Push(std::move(bytes), weight);
  Flush();
}

bool EventLog::Full(std::size_t bytes) const {
  return lines_.size() >= limits_.maxLines || queuedBytes_ + bytes > limits_.maxBytes;
}

void EventLog::Push(std::string bytes, LineWeight weight) {
  queuedBytes_ += bytes.size();
  lines_.push_back({std::move(bytes), weight});
}

bool EventLog::DropOrdinary() {
  // The first line may be partly written: it has to go out whole.
  for (auto line = lines_.begin() + (writtenOfFront_ > 0 ? 1 : 0); line != lines_.end(); ++line) {
    if (line->weight == LineWeight::kOrdinary) {
      queuedBytes_ -= line->bytes.size();
      lines_.erase(line);
      ++lost_;
      return true;
    }
  }
  return false;
}

void EventLog::SayLost() {
  if (lost_ == 0) return;
  std::string bytes = "ft757cat: " + std::to_string(lost_) + (lost_ == 1 ? " event line" : " event lines") +
                      " could not be written\n";
  // Said only once a line has room; until then the count goes on. It may
  // go past the bound in bytes, so that it is always said in the end.
  if (lines_.size() >= limits_.maxLines) return;
  lost_ = 0;
  Push(std::move(bytes), LineWeight::kKept);
}

void EventLog::Flush() {
  if (awaiting_) return;
  while (!lines_.empty()) {
    Line& front = lines_.front();
    const std::string_view rest = std::string_view(front.bytes).substr(writtenOfFront_);
    const std::size_t taken = output_.Write(rest);
    writtenOfFront_ += taken;
    if (taken < rest.size()) {
      if (ending_) return;
      awaiting_ = true;
      output_.AwaitRoom([this] {
        awaiting_ = false;
        Flush();
      });
      return;
    }
    queuedBytes_ -= front.bytes.size();
    lines_.pop_front();
    writtenOfFront_ = 0;
    SayLost();
  }
}

}  // namespace ft757::platform
