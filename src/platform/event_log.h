#pragma once
// The program's event lines on their way to standard error ("ft757cat:
// client 127.0.0.1:50412 connected"): queued up to a bound and written as
// the output takes them, so that an output that stopped never holds the
// program up. What the queue cannot hold is counted, and the count is said
// as soon as there is room again ("312 event lines could not be written").
// Lines that must be kept (a block that did not go out) are preferred: to
// make room for one, the oldest line not kept is given up.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/log_output.h"

namespace ft757::platform {

struct EventLogLimits {
  std::size_t maxLines = 64;
  std::size_t maxBytes = 16 * 1024;
};

enum class LineWeight { kOrdinary, kKept };

class EventLog {
 public:
  explicit EventLog(LogOutput& output, EventLogLimits limits = {});
  // What is still queued gets one last try, without waiting.
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // One line, without its line end; "ft757cat: " goes before it, and control
  // characters in it are escaped.
  void Write(std::string_view text, LineWeight weight = LineWeight::kOrdinary);

  std::size_t Queued() const { return lines_.size(); }
  // Lines lost since the count was last said.
  std::size_t Lost() const { return lost_; }

 private:
  struct Line {
    std::string bytes;
    LineWeight weight;
  };
  bool Full(std::size_t bytes) const;
  void Push(std::string bytes, LineWeight weight);
  // Gives up the oldest ordinary line not begun; false when there is none.
  bool DropOrdinary();
  void SayLost();
  void Flush();

  LogOutput& output_;
  EventLogLimits limits_;
  std::deque<Line> lines_;
  std::size_t queuedBytes_ = 0;
  std::size_t writtenOfFront_ = 0;  // bytes of the first line already taken
  std::size_t lost_ = 0;
  bool awaiting_ = false;
  bool ending_ = false;  // the last try: nothing is waited for
};

}  // namespace ft757::platform
