/*
 * Times whole runs of the binary, each sending the same six words to a pseudo-terminal, and adds
 * one row judged by the median. AddOneShotRows works out the expected port bytes first, then has
 * RunOnce start a process, wait for its end and collect what it sent and printed. A run enters the
 * figures only once its exit status and its bytes have been checked; the first mismatch throws,
 * and no row is added.
 */
#include "one_shot_runs.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_pty.h"
#include "protocol/cat_command.h"
#include "run/one_shot.h"
#include "support/pipe.h"
#include "support/pty_pair.h"
#include "support/spawned_process.h"

namespace ft757::bench {
namespace {

// Six words of every kind: a frequency, a mode, a VFO, split, a step and the
// stepping rule.
const std::vector<std::string> kWords = {"14.25", "usb", "vfo-b", "split-off", "up", "ham-steps"};

constexpr double kOneShotGoalUs = 20'000.0;

struct OneShotRun {
  double wallUs = 0;
  double cpuUs = 0;  // user and system time of the program
  std::vector<std::uint8_t> portBytes;
  std::string output;  // standard output and error together
  // The raw wait status, to be read with WIFEXITED and WEXITSTATUS, not an exit code.
  int status = 0;
};

// A port of its own for each run, its slave held open here so that it never
// hangs up; the program's output goes to a pipe read after it has ended.
OneShotRun RunOnce(const std::string& binary) {
  support::PtyPair port({.nonBlocking = true});
  support::Pipe output;
  support::SpawnOptions options;
  options.argv = {binary};
  // Each word gets a --send of its own and the device comes last: six words make 1 + 12 + 1 = 14
  // arguments.
  for (const std::string& word : kWords) options.argv.insert(options.argv.end(), {"--send", word});
  options.argv.push_back(port.SlavePath());
  options.in = support::Stream::Null();
  options.out = support::Stream::Descriptor(output.WriteEnd());
  options.err = support::Stream::Descriptor(output.WriteEnd());

  OneShotRun run;
  rusage usage{};
  const Clock::time_point start = Clock::now();
  // The temporary process object is gone before the clock is read again, so the wall time runs
  // from before the start until after the process has been reaped.
  run.status = support::SpawnedProcess(options).Wait(&usage);
  run.wallUs = MicrosecondsBetween(start, Clock::now());
  // Lets ReadToEnd below meet the end of the pipe. Nothing is read until the program has ended, so
  // its output must fit in the pipe.
  output.CloseWriteEnd();
  // The result is in microseconds: 1 s and 500 µs give 1000500.
  auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e6 + time.tv_usec; };
  run.cpuUs = seconds(usage.ru_utime) + seconds(usage.ru_stime);

  port.ReadNow(run.portBytes);
  run.output = output.ReadToEnd();
  return run;
}

std::vector<std::uint8_t> ExpectedBytes() {
  std::string error;
  const std::vector<protocol::CatCommand> commands = run::ReadSendWords(kWords, error);
  if (!error.empty()) throw std::runtime_error("the benchmark's one-shot words: " + error);
  std::vector<std::uint8_t> bytes;
  for (const protocol::CatCommand& command : commands) {
    const auto block = protocol::CommandBytes(command);
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  return bytes;
}

}  // namespace

void AddOneShotRows(const EndToEndOptions& options, Table& table) {
  if (options.oneShotRuns <= 0) return;
  const std::vector<std::uint8_t> expected = ExpectedBytes();
  std::vector<double> wall;
  double cpuUs = 0;
  for (int k = 0; k < options.oneShotRuns; ++k) {
    const OneShotRun run = RunOnce(options.binary);
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
      throw std::runtime_error("a one-shot run failed (status " + std::to_string(run.status) + "): " + run.output);
    }
    // Order and content count as well as length, so the two sizes in the message can be equal.
    if (run.portBytes != expected) {
      throw std::runtime_error("a one-shot run sent " + std::to_string(run.portBytes.size()) + " bytes, not the " +
                               std::to_string(expected.size()) + " its words stand for");
    }
    wall.push_back(run.wallUs);
    cpuUs += run.cpuUs;
  }
  const Spread spread = SpreadOf(wall);
  const double fastest = wall.empty() ? 0 : *std::min_element(wall.begin(), wall.end());
  // Counts one block for each word: six at the 13.75 ms named in the row make 82.50 ms.
  const double lineUs = static_cast<double>(kWords.size()) * kLineUsPerBlock;
  table.Add("7. One-shot: " + std::to_string(kWords.size()) +
                " words sent, process start to exit (port a pseudo-terminal, no baud rate)",
            "median " + Us(spread.median) + ", spread " + Us(fastest) + " to " + Us(spread.max) + " (" +
                std::to_string(spread.count) + " runs); " +
                Us(cpuUs / std::max<double>(spread.count, 1)) + " of CPU a run; every run " +
                std::to_string(expected.size()) + " bytes as its words say",
            "median < 20 ms, the program's own share; the line adds " + std::to_string(kWords.size()) +
                " x 13.75 ms = " + Fixed(lineUs / 1000.0, 2) + " ms",
            spread.median < kOneShotGoalUs);
}

}  // namespace ft757::bench
