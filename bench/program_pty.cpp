#include "program_pty.h"

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace ft757::bench {
namespace {

// Far beyond any answer; only a hung program gets here.
constexpr auto kAnswerLimit = std::chrono::seconds(10);
// How long to sleep between looks while the program works without writing:
// short at first, then longer, so that the looking does not take the CPU
// from the program on a small machine. Output wakes the wait at once, so the
// time of the last byte is exact whatever the interval.
constexpr long kFirstLookNs = 20'000;
constexpr long kLongestLookNs = 640'000;
constexpr auto kQuietSpell = std::chrono::milliseconds(5);

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

double MicrosecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

ProgramInPty::ProgramInPty(const std::string& binary, const std::vector<std::string>& args, int columns, int rows)
    : port_({.nonBlocking = true}), terminal_({.columns = columns, .rows = rows, .nonBlocking = true}) {
  support::SpawnOptions options;
  options.argv = {binary};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.environment = support::EnvironmentWith(
      {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"FT757_PORT", port_.SlavePath()}});
  options.terminal = terminal_.SlavePath();
  startedAt_ = Clock::now();
  program_ = std::make_unique<support::SpawnedProcess>(options);
  // The program's end then shows on the master.
  terminal_.CloseSlave();
  watch_ = std::make_unique<ProcessWatch>(program_->Pid());
}

ProgramInPty::~ProgramInPty() { Kill(); }

void ProgramInPty::Kill() { program_.reset(); }

int ProgramInPty::DrainInto(int fd, std::vector<std::uint8_t>* into) {
  std::uint8_t buffer[16384];
  int total = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      total += static_cast<int>(n);
      if (into != nullptr) into->insert(into->end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return total;  // EAGAIN (nothing more now), or EIO once the program is gone
  }
}

bool ProgramInPty::OutputPending() {
  return DrainInto(terminal_.Master(), nullptr) + DrainInto(port_.Master(), &portAhead_) > 0;
}

Response ProgramInPty::AwaitAnswer(const IoCounts& before, Clock::time_point start, std::int64_t keyBytes,
                                   bool outputExpected, Wait until) {
  Response response;
  response.portBytes = std::move(portAhead_);
  portAhead_.clear();
  Clock::time_point lastOutput = start;
  Clock::time_point lastLook = start;
  long lookNs = kFirstLookNs;
  IoCounts previous = before;
  Clock::time_point unchangedSince = start;
  for (;;) {
    pollfd fds[2] = {{terminal_.Master(), POLLIN, 0}, {port_.Master(), POLLIN, 0}};
    const timespec interval{0, lookNs};
    lookNs = std::min(2 * lookNs, kLongestLookNs);
    ppoll(fds, 2, &interval, nullptr);
    const Clock::time_point woken = Clock::now();  // what is there now arrived by this time
    if (const int n = DrainInto(terminal_.Master(), nullptr); n > 0) {
      response.terminalBytes += n;
      lastOutput = woken;
      lookNs = kFirstLookNs;
    }
    const std::size_t hadPort = response.portBytes.size();
    if (DrainInto(port_.Master(), &response.portBytes) > 0) {
      if (hadPort < 6 && response.portBytes.size() >= 6) response.wireUs = MicrosecondsBetween(start, woken);
      response.lastPortUs = MicrosecondsBetween(start, woken);
    }
    // Done when the key is taken, every byte written has been read here and
    // the program waits again; the counters are read on both sides of the
    // look at its wait, so that no write can slip between them.
    const std::int64_t received = response.terminalBytes + static_cast<std::int64_t>(response.portBytes.size());
    const IoCounts now = watch_->Io();
    lastLook = Clock::now();
    if (!(now == previous)) {
      previous = now;
      unchangedSince = lastLook;
    }
    const std::int64_t written = now.writtenBytes - before.writtenBytes;
    // A program that also writes elsewhere (a sanitizer's own pipes) never
    // balances the count: then a quiet spell in its wait has to do.
    const bool quiet =
        written > received && lastLook - unchangedSince > kQuietSpell && lastLook - lastOutput > kQuietSpell;
    const bool answered = now.readBytes - before.readBytes >= keyBytes && (written == received || quiet) &&
                          (!outputExpected || response.terminalBytes > 0);
    if (answered) {
      const bool waiting = until == Wait::kKey ? watch_->WaitingForKey() : watch_->InTimedWait();
      if (waiting && watch_->Io() == now) {
        response.writeCalls = static_cast<int>(now.writeCalls - before.writeCalls);
        response.exact = written == received;
        break;
      }
    }
    if (lastLook - start > kAnswerLimit) {
      throw std::runtime_error("the program did not answer within 10 s (it wrote " +
                               std::to_string(now.writtenBytes - before.writtenBytes) + " bytes, " +
                               std::to_string(received) + " arrived)");
    }
  }
  // With output, it is complete when its last byte arrived; without, when
  // the program was seen waiting again.
  response.screenUs = MicrosecondsBetween(start, response.terminalBytes > 0 ? lastOutput : lastLook);
  return response;
}

Response ProgramInPty::AwaitFirstFrame() {
  // The counters of a fresh process start at zero, and it writes nothing but
  // the terminal and the port.
  return AwaitAnswer(IoCounts{}, startedAt_, 0, true, Wait::kKey);
}

Response ProgramInPty::Press(std::string_view bytes, Wait until) {
  const IoCounts before = watch_->Io();
  const Clock::time_point start = Clock::now();
  Send(bytes);
  return AwaitAnswer(before, start, static_cast<std::int64_t>(bytes.size()), until == Wait::kTimed, until);
}

void ProgramInPty::Send(std::string_view bytes) {
  if (write(terminal_.Master(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail("write a key");
}

Response ProgramInPty::AwaitKeyWait() {
  return AwaitAnswer(watch_->Io(), Clock::now(), 0, false, Wait::kKey);
}

Response ProgramInPty::Resize(int columns, int rows) {
  const IoCounts before = watch_->Io();
  const Clock::time_point start = Clock::now();
  terminal_.Resize(columns, rows);
  return AwaitAnswer(before, start, 0, true, Wait::kKey);
}

Clock::time_point ProgramInPty::AwaitPort(std::size_t count, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const Clock::time_point start = Clock::now();
  for (;;) {
    pollfd fds[2] = {{terminal_.Master(), POLLIN, 0}, {port_.Master(), POLLIN, 0}};
    const timespec interval{0, kLongestLookNs};
    ppoll(fds, 2, &interval, nullptr);
    const Clock::time_point woken = Clock::now();
    DrainInto(terminal_.Master(), nullptr);
    DrainInto(port_.Master(), &bytes);
    if (bytes.size() >= count) return woken;
    if (woken - start > kAnswerLimit) throw std::runtime_error("the program sent nothing to the port within 10 s");
  }
}

void ProgramInPty::AwaitExit(long& peakKib, int& status) {
  rusage usage{};
  const Clock::time_point start = Clock::now();
  for (;;) {
    DrainInto(terminal_.Master(), nullptr);
    DrainInto(port_.Master(), nullptr);
    if (const std::optional<int> ended = program_->Poll(&usage)) {
      status = *ended;
      break;
    }
    if (Clock::now() - start > kAnswerLimit) throw std::runtime_error("the program did not end after its quit key");
    const timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
  }
  peakKib = usage.ru_maxrss;
}

}  // namespace ft757::bench
