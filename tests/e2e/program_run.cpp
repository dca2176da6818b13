/*
 * Starts a child process with posix_spawnp, collects its output and turns its end into one status
 * number. RunProgram sets up pipes, file actions, arguments and the variables from
 * ProgramEnvironment, then polls both pipes, reading through ReadInto and sending the requested
 * signal when it is due. End of file on both pipes leads to waitpid; running out of time first
 * leads to SIGKILL and status -1.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "lock_directory.h"

extern char** environ;

namespace ft757::e2e {
namespace {

// The inherited variables come first, less those replaced below, so that an old value cannot stand
// beside the new one. An inherited FT757_PORT is dropped even when options.port is empty, and the
// lock directory is the tests' own unless the options name one.
std::vector<std::string> ProgramEnvironment(const ProgramRunOptions& options) {
  std::vector<std::string> entries;
  auto overridden = [&](const std::string& entry) {
    if (entry.rfind("FT757_PORT=", 0) == 0 || entry.rfind("FT757_LOCK_DIR=", 0) == 0) return true;
    for (const auto& [name, value] : options.environment) {
      // The = keeps TERM from also matching TERMINFO=.
      if (entry.rfind(name + "=", 0) == 0) return true;
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) entries.emplace_back(*entry);
  }
  if (!options.port.empty()) entries.push_back("FT757_PORT=" + options.port);
  const bool ownLocks = std::any_of(options.environment.begin(), options.environment.end(),
                                    [](const auto& variable) { return variable.first == "FT757_LOCK_DIR"; });
  if (!ownLocks) entries.push_back("FT757_LOCK_DIR=" + TestLockDirectory());
  for (const auto& [name, value] : options.environment) entries.push_back(name + "=" + value);
  return entries;
}

void ReadInto(int& fd, std::string& text) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    // End of file or a real error: -1 marks the pipe as done for the loop in RunProgram. After
    // EINTR it stays open and is read again.
    close(fd);
    fd = -1;
  }
}

}  // namespace

ProgramRunResult RunProgram(const ProgramRunOptions& options, std::chrono::milliseconds timeout) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps these descriptors out of the program; the dup2 actions make copies without
  // that flag.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.closeStdin) {
    posix_spawn_file_actions_addclose(&actions, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  int broken[2] = {-1, -1};
  if (options.brokenStdout && pipe2(broken, O_CLOEXEC) == 0) {
    close(broken[0]);
    posix_spawn_file_actions_adddup2(&actions, broken[1], 1);
  }
  if (options.closeStdout) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else if (!options.brokenStdout) {
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  }
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

  std::vector<std::string> argv = options.prefix;
  argv.push_back(options.binary.empty() ? std::string(FT757CAT_BINARY) : options.binary);
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> args;
  // args and env only point into the strings of argv and environment, so those vectors must stay
  // unchanged until the spawn.
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  std::vector<std::string> environment = ProgramEnvironment(options);
  std::vector<char*> env;
  for (std::string& entry : environment) env.push_back(entry.data());
  env.push_back(nullptr);

  // Not ignored, whatever the test runner was started with.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A broken pipe too: the program must see to it itself.
  sigset_t standard;
  sigemptyset(&standard);
  sigaddset(&standard, SIGPIPE);
  if (options.signal != 0) sigaddset(&standard, options.signal);
  posix_spawnattr_setsigdefault(&attributes, &standard);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (broken[1] >= 0) close(broken[1]);
  // The parent's copies of the write ends must go, or the reads would never see end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  ProgramRunResult result;
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }

  int out = outPipe[0];
  int err = errPipe[0];
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool signalDue = options.signal != 0;
  while (out >= 0 || err >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (signalDue && (!options.signalWhen || options.signalWhen())) {
      kill(pid, options.signal);
      signalDue = false;
    }
    // signalWhen can turn true without any output, so poll wakes after 5 ms at most while the
    // signal is still due.
    const int wait = signalDue ? std::min(5, static_cast<int>(left.count())) : static_cast<int>(left.count());
    // poll skips an entry whose descriptor is -1, so a finished pipe needs no special case.
    pollfd fds[] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    if (poll(fds, 2, wait) < 0 && errno != EINTR) break;
    // Not only POLLIN: a closed pipe may report just POLLHUP, and the read then finds the end.
    if (out >= 0 && fds[0].revents != 0) ReadInto(out, result.out);
    if (err >= 0 && fds[1].revents != 0) ReadInto(err, result.err);
  }
  const bool timedOut = out >= 0 || err >= 0;
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) return result;
  // A program ended by SIGTERM, number 15, gives 143.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  return result;
}

}  // namespace ft757::e2e
