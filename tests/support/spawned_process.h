#pragma once
// A program started from a test or the benchmark, without a shell: its
// words, its environment, what its standard descriptors are, optionally a
// terminal of its own. Everything the child needs is made ready before the
// fork, so that the child (of a test that may run threads) only calls what
// is safe there; a program that cannot be started is an exception in the
// parent, as it would be from posix_spawn. The process is killed and reaped
// when the object goes, unless it has been waited for.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ft757::support {

// What one of the child's descriptors 0, 1 and 2 is.
struct Stream {
  enum class Kind { kInherit, kClosed, kNull, kFile, kDescriptor };
  Kind kind = Kind::kInherit;
  std::string path{};  // kFile: created, or emptied, for writing
  int fd = -1;         // kDescriptor: duplicated from the child's copy of it

  static Stream Closed() { return {Kind::kClosed}; }
  static Stream Null() { return {Kind::kNull}; }
  static Stream File(std::string path) { return {Kind::kFile, std::move(path)}; }
  // A descriptor of the parent (a pipe's end, say), or one of 0 to 2 as
  // already set up in the child: Stream::Descriptor(1) for standard error
  // writes it where standard output goes.
  static Stream Descriptor(int fd) { return {Kind::kDescriptor, {}, fd}; }
};

struct SpawnOptions {
  // The program and its arguments; a program without a slash is looked up
  // on PATH.
  std::vector<std::string> argv{};
  // "NAME=value" entries; nothing: the test's own environment.
  std::optional<std::vector<std::string>> environment{};
  Stream in{};
  Stream out{};
  Stream err{};
  // A terminal's path: the child leads a session of its own with this as its
  // controlling terminal and as its descriptors 0 to 2 (the streams above
  // are not used then), as a terminal emulator starts a program.
  std::string terminal{};
  // Signals at their default action in the child, whatever the test was
  // started with.
  std::vector<int> defaultSignals{};
  // Sent to the child should the parent die first, so that no child outlives
  // a test that crashed; 0: none.
  int parentDeathSignal = 0;
};

// The test's environment with variables set (a value) or taken out (none).
std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes);

// The exit status of a wait status; 128+n when ended by signal n.
int ExitCode(int waitStatus);

class SpawnedProcess {
 public:
  // Starts the program; throws std::runtime_error ("cannot start NAME:
  // reason") when it cannot.
  explicit SpawnedProcess(const SpawnOptions& options);
  // Runs `body` in a forked copy of the caller, with the streams of
  // `options` (its argv unused), and ends the copy with status 0 should
  // `body` return.
  SpawnedProcess(const SpawnOptions& options, const std::function<void()>& body);
  ~SpawnedProcess();
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

  // -1 once it has been reaped.
  pid_t Pid() const { return pid_; }

  // The wait status once it has ended, without waiting; its resource use
  // into `usage` when given.
  std::optional<int> Poll(rusage* usage = nullptr);
  // Waits for its end and gives the wait status.
  int Wait(rusage* usage = nullptr);
  // Waits at most `timeout`; nothing when it has not ended by then.
  std::optional<int> WaitFor(std::chrono::milliseconds timeout);

  void Signal(int signal) const;
  // SIGKILL, then reaped.
  void Kill();

 private:
  void Start(const SpawnOptions& options, const std::function<void()>* body);

  pid_t pid_ = -1;
};

}  // namespace ft757::support
