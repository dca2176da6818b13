/*
 * Starts a program, or a function in a forked copy of this process, and reaps it with wait4. Start
 * prepares the file name, arguments and environment before the fork, since the child must not
 * allocate before exec; SetUpChild then arranges signals, terminal and streams. A failing step
 * sends its errno through a close-on-exec pipe, and Start throws it in the parent. pid_ names the
 * child until it is reaped and is -1 afterwards, which Poll, Wait, Signal and Kill check first.
 */
#include "support/spawned_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace ft757::support {
namespace {

// The program's file: as given when it has a slash, else the first
// executable of that name on PATH.
std::string ProgramFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  // The <= also visits an empty last entry: for "/bin:" the second round has start 5, equal to the
  // size, and searches "." as an empty entry means the current folder.
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end == start ? "." : folders.substr(start, end - start);
    const std::string candidate = folder + "/" + name;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}

// The pointers lead into the strings of `words`, which must stay alive and unchanged until exec;
// the closing null ends the list for execve.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The child's side: only calls that are safe after a fork from threads.
// Each failure ends it with its errno written into `report`.
[[noreturn]] void Fail(int report) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
  // _exit runs no exit handlers and flushes no stdio buffers, both of which belong to the parent.
  _exit(127);
}

bool PutAt(int fd, int target) {
  // dup2 does nothing when both numbers are equal and would leave close-on-exec set, so the flag
  // is cleared here instead.
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

bool SetUp(int target, const Stream& stream) {
  switch (stream.kind) {
    case Stream::Kind::kInherit:
      return true;
    case Stream::Kind::kClosed:
      close(target);
      return true;
    case Stream::Kind::kDescriptor:
      return PutAt(stream.fd, target);
    case Stream::Kind::kNull:
    case Stream::Kind::kFile: {
      const int fd = stream.kind == Stream::Kind::kNull
                         ? open("/dev/null", target == 0 ? O_RDONLY : O_WRONLY)
                         : open(stream.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || !PutAt(fd, target)) return false;
      // open returns the lowest free number, which is the target itself when that was closed;
      // closing it then would undo the redirection.
      if (fd != target) close(fd);
      return true;
    }
  }
  return false;
}

void SetUpChild(const SpawnOptions& options, pid_t parent, int report) {
  if (options.parentDeathSignal != 0) {
    if (prctl(PR_SET_PDEATHSIG, options.parentDeathSignal) != 0) Fail(report);
    // The death signal covers only a parent that dies after prctl; a changed parent id shows that
    // it died between fork and here.
    if (getppid() != parent) _exit(127);  // the parent is gone already
  }
  for (const int signal : options.defaultSignals) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    if (sigaction(signal, &standard, nullptr) != 0) Fail(report);
  }
  if (!options.terminal.empty()) {
    // Only a session leader without a controlling terminal can take one with TIOCSCTTY, so the new
    // session comes first.
    if (setsid() < 0) Fail(report);
    const int fd = open(options.terminal.c_str(), O_RDWR);
    if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) Fail(report);
    for (int target = 0; target <= 2; ++target) {
      if (!PutAt(fd, target)) Fail(report);
    }
    if (fd > 2) close(fd);
    // With a terminal set, the in, out and err options are not looked at.
    return;
  }
  if (!SetUp(0, options.in) || !SetUp(1, options.out) || !SetUp(2, options.err)) Fail(report);
}

}  // namespace

std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool changed = false;
    // The "=" keeps longer names apart: a change to PATH drops "PATH=/bin" but not "PATHEXT=x". A
    // name without a value is dropped here and not added again below.
    for (const auto& [name, value] : changes) changed = changed || text.rfind(name + "=", 0) == 0;
    if (!changed) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

int ExitCode(int waitStatus) {
  // A death by signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

SpawnedProcess::SpawnedProcess(const SpawnOptions& options) { Start(options, nullptr); }

SpawnedProcess::SpawnedProcess(const SpawnOptions& options, const std::function<void()>& body) {
  Start(options, &body);
}

SpawnedProcess::~SpawnedProcess() { Kill(); }

void SpawnedProcess::Start(const SpawnOptions& options, const std::function<void()>* body) {
  const std::string name = options.argv.empty() ? std::string("a copy of the test") : options.argv[0];
  std::string file;
  std::vector<std::string> words = options.argv;
  std::vector<std::string> environment = options.environment.value_or(std::vector<std::string>{});
  std::vector<char*> argv;
  std::vector<char*> envp;
  if (body == nullptr) {
    if (words.empty()) throw std::invalid_argument("SpawnedProcess: no program to start");
    file = ProgramFile(name);
    if (file.empty()) throw std::runtime_error("cannot start " + name + ": " + std::strerror(ENOENT));
    argv = Pointers(words);
    envp = options.environment ? Pointers(environment) : std::vector<char*>{};
  }

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  const pid_t parent = getpid();
  // Text still buffered at the fork would be copied into the child and could be written twice.
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    throw std::runtime_error("cannot start " + name + ": fork: " + std::strerror(error));
  }
  if (pid_ == 0) {
    close(report[0]);
    SetUpChild(options, parent, report[1]);
    if (body != nullptr) {
      // Closing the report lets the parent's read end, so Start returns while the body is still
      // running.
      close(report[1]);
      (*body)();
      _exit(0);
    }
    execve(file.c_str(), argv.data(), options.environment ? envp.data() : environ);
    Fail(report[1]);
  }

  // With this copy open, the read below would never see the end of the pipe.
  close(report[1]);
  int error = 0;
  ssize_t n = 0;
  // Blocks until exec closes the child's end, giving 0 bytes, or until an errno arrives.
  while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n > 0) {
    // The child is already on its way out through _exit, so this reaps it before the exception
    // leaves.
    Wait();
    throw std::runtime_error("cannot start " + name + ": " + std::strerror(error));
  }
}

std::optional<int> SpawnedProcess::Poll(rusage* usage) {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  pid_t done = 0;
  while ((done = wait4(pid_, &status, WNOHANG, usage)) < 0 && errno == EINTR) {
  }
  // wait4 gives 0 while the child still runs, which leaves pid_ set for the next call.
  if (done != pid_) return std::nullopt;
  pid_ = -1;
  return status;
}

int SpawnedProcess::Wait(rusage* usage) {
  if (pid_ <= 0) throw std::logic_error("SpawnedProcess: waited for twice");
  int status = 0;
  while (wait4(pid_, &status, 0, usage) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

std::optional<int> SpawnedProcess::WaitFor(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Polling before looking at the clock gives even a zero timeout one check.
    if (const std::optional<int> status = Poll()) return status;
    if (pid_ <= 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void SpawnedProcess::Signal(int signal) const {
  // Once the child is reaped, the system may give its number to another process, so nothing is
  // sent then.
  if (pid_ > 0) kill(pid_, signal);
}

void SpawnedProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

}  // namespace ft757::support
