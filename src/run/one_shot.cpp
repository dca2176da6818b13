#include "run/one_shot.h"

#include <string_view>

#include "cat/transmitter.h"
#include "platform/escaped_text.h"
#include "protocol/command_text.h"
#include "protocol/command_words.h"
#include "run/messages.h"

namespace ft757::run {
namespace {

// A block that never reached the transmitter (no port, or the run ended
// first) is traced too, so that the trace tells the whole run.
void Record(const OneShot& run, const protocol::CatCommand& command, const platform::SerialWriteResult& result) {
  if (run.trace == nullptr) return;
  const auto bytes = protocol::CommandBytes(command);
  run.trace->Record(run.device, bytes, result);
}

// The signal that asked the run to end, 0 when none did.
int EndingSignal(const OneShot& run) { return run.signals != nullptr ? run.signals->Take() : 0; }

platform::SerialWriteResult EndedBy(int signal) {
  return {-1, "the program was ended by signal " + std::to_string(signal), 0};
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A word too long to be a command is named by its start.
std::string ShownWord(const std::string& word) {
  constexpr std::size_t kShown = 24;
  return word.size() <= protocol::kLongestWord ? word : word.substr(0, kShown) + "...";
}

// The blocks from `first` on did not go out: each is named, and traced.
void NotSent(const OneShot& run, std::size_t first, const platform::SerialWriteResult& why) {
  for (std::size_t i = first; i < run.commands.size(); ++i) {
    Complain(run.err, "not sent: " + protocol::BlockLine(run.commands[i]));
    Record(run, run.commands[i], why);
  }
}

// The trace and the report that did not take every line are said on every
// way out, so that a failed run does not hide them either.
void SayWhatWasLost(const OneShot& run, bool allSent) {
  const std::string but = allSent ? "the blocks went out, but " : "";
  if (run.trace != nullptr && run.trace->Failed()) {
    Complain(run.err, but + "the trace file " + platform::EscapeControls(run.trace->Path()) + " could not be written" +
                          (allSent ? "" : " in full"));
  }
  if (std::ferror(run.out)) {
    Complain(run.err, allSent ? but + "their report could not be written"
                              : "the report of the blocks sent could not be written");
  }
}

}  // namespace

std::vector<protocol::CatCommand> ReadSendWords(const std::vector<std::string>& words, std::string& error) {
  std::vector<protocol::CatCommand> commands;
  for (const std::string& word : words) {
    const protocol::WordCommand read = protocol::ReadCommandWord(word);
    if (!read.Ok()) {
      error = "--send '" + ShownWord(word) + "': " + read.error;
      return {};
    }
    commands.push_back(read.command);
  }
  return commands;
}

int RunOneShot(const OneShot& run) {
  std::string error;
  const std::unique_ptr<platform::SerialLine> line = run.openPort(error);
  if (!line) {
    Complain(run.err, error);
    NotSent(run, 0, platform::SerialWriteResult{-1, FirstLine(error), 0});
    SayWhatWasLost(run, false);
    return kExitFailed;
  }
  // Its failures are said here, in the run's own report.
  cat::Transmitter transmitter(*line, nullptr, run.trace);
  for (std::size_t i = 0; i < run.commands.size(); ++i) {
    if (const int signal = EndingSignal(run); signal != 0) {
      NotSent(run, i, EndedBy(signal));
      SayWhatWasLost(run, false);
      return 128 + signal;
    }
    const platform::SerialWriteResult result = transmitter.Send(run.commands[i], cat::kCommandLineSource);
    if (!result.Ok()) {
      std::string message = "cannot send to serial port " + platform::EscapeControls(run.device) + ": " + result.reason;
      if (result.sent > 0) {
        message += "; " + std::to_string(result.sent) + " of " + std::to_string(protocol::kCommandBytes) +
                   " bytes of the block went out";
      }
      Complain(run.err, message);
      Complain(run.err, std::string(result.sent > 0 ? "not sent whole: " : "not sent: ") +
                            protocol::BlockLine(run.commands[i]));
      NotSent(run, i + 1, platform::SerialWriteResult{-1, "not tried after the block before it failed", 0});
      SayWhatWasLost(run, false);
      return kExitFailed;
    }
    std::fputs((protocol::BlockLine(run.commands[i]) + "\n").c_str(), run.out);
    std::fflush(run.out);
  }
  // Every block went out, so the run is done: a script that took a failure
  // for a reason to try again would send them twice.
  SayWhatWasLost(run, true);
  if (const int signal = EndingSignal(run); signal != 0) return 128 + signal;
  return kExitDone;
}

}  // namespace ft757::run
