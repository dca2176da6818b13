#pragma once
// The one road out: every block that reaches the line, from the keys, a
// network client or the command line, goes through the transmitter. In
// order, in one place: the status line (where a screen shows the block), the
// six bytes through the program's wait, the trace line naming where the
// block came from, the record of what was sent, the answer of whoever is
// waiting for it, and on a failure the status line put back and the failure
// reported (the message window on a screen, a line in the log without).

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cat/command_trace.h"
#include "cat/status_line.h"
#include "platform/serial_line.h"
#include "platform/wait.h"
#include "protocol/cat_command.h"
#include "protocol/sent_state.h"

namespace ft757::cat {

struct Station;

// Where a block comes from, as the trace names it: the keys, or a network
// client by its address and port ("127.0.0.1:50412"); the command line's
// blocks are named by nobody.
inline constexpr std::string_view kKeysSource = "keys";
inline constexpr std::string_view kCommandLineSource = "";

// How a short sequence of blocks went: the blocks are sent in order and the
// first that fails ends it.
struct SequenceReport {
  std::size_t sent = 0;                // blocks that went out whole, from the first
  platform::SerialWriteResult result;  // of the last block tried: that one failed, or every one went out
  bool Ok() const { return result.Ok(); }
};

// One set: a block, or a short sequence of them, with its source. `screen`
// shows it on the status line (null: no screen). `texts` are the status
// line's texts of a single block from the menus; null: made from the block,
// as the menus would write them. `answer`, when set, is called once the last
// block went out or one failed, before a failure is reported; the failure of
// a sequence says which of its blocks went out. `modeName` is a client's
// name for the mode of its mode block ("PKTUSB"), recorded with it.
struct Transmission {
  std::span<const protocol::CatCommand> blocks;
  std::string_view source;
  Station* screen = nullptr;
  const StatusTexts* texts = nullptr;
  std::function<void(const SequenceReport&)> answer{};
  std::string_view modeName{};
};

class Transmitter {
 public:
  // `wait` null: each write in the caller's own time; `trace` null: none;
  // `record` null: the transmitter keeps its own.
  explicit Transmitter(platform::SerialLine& line, platform::Wait* wait = nullptr, CommandTrace* trace = nullptr,
                       protocol::SentState* record = nullptr)
      : line_(line), wait_(wait), trace_(trace), sent_(record != nullptr ? *record : ownRecord_) {}
  Transmitter(const Transmitter&) = delete;
  Transmitter& operator=(const Transmitter&) = delete;

  // Where a block that failed without a screen is said: the source and "FREQ
  // 14.07400 MHz not sent on /dev/ttyUSB0: why" ("not sent whole (2 of 6
  // bytes went out)" for a cut one). Unset: not at all (a run of --send says
  // it in its own report).
  void LogFailuresTo(std::function<void(std::string_view source, const std::string& line)> log) {
    log_ = std::move(log);
  }

  SequenceReport Transmit(const Transmission& transmission);
  // One block: the commonest case.
  platform::SerialWriteResult Send(const protocol::CatCommand& block, std::string_view source,
                                   Station* screen = nullptr, const StatusTexts* texts = nullptr);

  // A line in the trace for a request from `source` that sent nothing, and
  // why (a client's set the radio cannot do).
  void Note(std::string_view source, std::string_view text);

  const protocol::SentState& Sent() const { return sent_; }
  // Called after each transmission that changed the record, whoever sent it.
  void OnRecordChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  std::string Device() const { return line_.Device(); }
  // The line itself, for the machine a screen runs on.
  platform::SerialLine& Line() { return line_; }

 private:
  platform::SerialWriteResult SendOne(const protocol::CatCommand& block, std::string_view source, Station* screen,
                            const StatusTexts* texts, std::string_view modeName);
  void Report(const Transmission& transmission, const SequenceReport& report);

  platform::SerialLine& line_;
  platform::Wait* wait_;
  CommandTrace* trace_;
  platform::DirectWait direct_;
  protocol::SentState ownRecord_;
  protocol::SentState& sent_;
  std::function<void(std::string_view, const std::string&)> log_;
  std::function<void()> changed_;
  // The block cut by the last failure, whose rest the line owes the radio.
  std::optional<protocol::CatCommand> cut_;
  std::string cutModeName_;
  // The message about a failure is on the screen: one that comes while it
  // waits for its key (a client's) is answered, not shown over it.
  bool reporting_ = false;
};

}  // namespace ft757::cat
