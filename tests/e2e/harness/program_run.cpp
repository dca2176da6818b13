/*
 * Starts one program, collects its standard output and error through pipes until both reach their
 * end or the time is up, and returns them with the exit code. Setup comes first: command line,
 * environment changes, then the three streams. After the spawn the parent gives up its write ends,
 * and a single poll loop drains both pipes and delivers the requested signal when its condition
 * holds.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "lock_directory.h"
#include "support/pipe.h"
#include "support/spawned_process.h"

namespace ft757::e2e {

ProgramRunResult RunProgram(const ProgramRunOptions& options, std::chrono::milliseconds timeout) {
  support::Pipe outPipe;
  support::Pipe errPipe;
  support::SpawnOptions spawn;
  spawn.argv = options.prefix;
  spawn.argv.push_back(options.binary.empty() ? std::string(FT757CAT_BINARY) : options.binary);
  spawn.argv.insert(spawn.argv.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::pair<std::string, std::optional<std::string>>> changes;
  changes.emplace_back("FT757_PORT", options.port.empty() ? std::nullopt : std::optional(options.port));
  // The tests' own lock folder, unless the test names another.
  if (std::none_of(options.environment.begin(), options.environment.end(),
                   [](const auto& variable) { return variable.first == "FT757_LOCK_DIR"; })) {
    changes.emplace_back("FT757_LOCK_DIR", TestLockDirectory());
  }
  if (std::none_of(options.environment.begin(), options.environment.end(),
                   [](const auto& variable) { return variable.first == "STATE_DIRECTORY"; })) {
    changes.emplace_back("STATE_DIRECTORY", FreshStateDirectory());
  }
  for (const auto& [name, value] : options.environment) changes.emplace_back(name, value);
  spawn.environment = support::EnvironmentWith(changes);
  spawn.in = options.closeStdin ? support::Stream::Closed() : support::Stream::Null();
  spawn.out = options.closeStdout ? support::Stream::Closed() : support::Stream::Descriptor(outPipe.WriteEnd());
  int broken[2] = {-1, -1};
  if (options.brokenStdout && pipe2(broken, O_CLOEXEC) == 0) {
    // With the read end closed before the spawn, the program's writes to standard output meet a
    // broken pipe.
    close(broken[0]);
    spawn.out = support::Stream::Descriptor(broken[1]);
  }
  spawn.err = support::Stream::Descriptor(options.errDescriptor >= 0 ? options.errDescriptor : errPipe.WriteEnd());
  // Not ignored, whatever the test runner was started with; a broken pipe
  // neither, as the program must see to that itself.
  spawn.defaultSignals = {SIGPIPE};
  if (options.signal != 0) spawn.defaultSignals.push_back(options.signal);
  support::SpawnedProcess program(spawn);
  // While the parent held a write end, the pipes would never report their end and the loop below
  // would run to the deadline.
  if (broken[1] >= 0) close(broken[1]);
  outPipe.CloseWriteEnd();
  errPipe.CloseWriteEnd();

  ProgramRunResult result;
  bool outOpen = true;
  bool errOpen = true;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool signalDue = options.signal != 0;
  while (outOpen || errOpen) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (signalDue && (!options.signalWhen || options.signalWhen())) {
      program.Signal(options.signal);
      signalDue = false;
    }
    // signalWhen can turn true without any output arriving, so poll wakes at least every 5 ms
    // until the signal is sent; with 3 ms left it waits 3.
    const int wait = signalDue ? std::min(5, static_cast<int>(left.count())) : static_cast<int>(left.count());
    // poll skips negative descriptors, so a stream that has ended no longer wakes the loop.
    pollfd fds[] = {{outOpen ? outPipe.ReadEnd() : -1, POLLIN, 0}, {errOpen ? errPipe.ReadEnd() : -1, POLLIN, 0}};
    if (poll(fds, 2, wait) < 0 && errno != EINTR) break;
    if (outOpen && fds[0].revents != 0) outOpen = outPipe.ReadSome(result.out);
    if (errOpen && fds[1].revents != 0) errOpen = errPipe.ReadSome(result.err);
  }
  if (outOpen || errOpen) {
    program.Kill();  // not ended in time
    // On this path status keeps its initial value, while the output collected so far is still
    // returned.
    return result;
  }
  result.status = support::ExitCode(program.Wait());
  return result;
}

}  // namespace ft757::e2e
