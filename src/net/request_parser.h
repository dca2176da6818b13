#pragma once
// The control port's answers: each request of a line answered from the
// record of what was sent, a set with its blocks for the radio (one, or a
// short sequence that goes out whole: a split frequency is VFO B, the
// frequency, VFO A). No socket here; the server only moves the bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/request_line.h"
#include "platform/serial_line.h"
#include "protocol/cat_command.h"
#include "protocol/sent_state.h"

namespace ft757::net {

// The answer codes ("RPRT n").
namespace reports {
inline constexpr int kOk = 0;
inline constexpr int kInvalidParameter = -1;
inline constexpr int kNotImplemented = -4;
inline constexpr int kTimedOut = -5;
inline constexpr int kInputOutput = -6;
inline constexpr int kRejected = -9;
inline constexpr int kNotAvailable = -11;
}  // namespace reports

// The answer code of a set whose block went out (kOk) or did not: kTimedOut
// when the line stalled (nothing drained for the port's time-out), else
// kInputOutput.
int ReportCode(const platform::SerialWriteResult& result);

struct Answer {
  // The values, one a line ("14074000"); in the extended form "Key: value".
  std::vector<std::string> lines;
  // Whether "RPRT code" ends the answer: for a set, an error, and every
  // extended answer.
  bool report = false;
  int code = reports::kOk;
  // The extended form: "get_freq:" before the values, every line joined by
  // `separator` and only the last one ending in a line feed.
  bool extended = false;
  std::string header;
  char separator = '\n';
  // A set's blocks, in order: sent first, and `code` then set from how that
  // went. Empty for everything else.
  std::vector<protocol::CatCommand> blocks;
  // The name a client gave a mode the radio lacks ("PKTUSB"), recorded with
  // the mode block; empty for every other set.
  std::string modeName;
  // q, Q, \quit: answered RPRT 0, then the connection is closed.
  bool close = false;
};

Answer AnswerRequest(const Request& request, const protocol::SentState& state);

// The bytes of the answer; empty when there is nothing to say.
std::string RenderAnswer(const Answer& answer);

}  // namespace ft757::net
