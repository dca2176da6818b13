#include "proc_stats.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ft757::bench {
namespace {

int OpenProc(pid_t pid, const char* name) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  return fd;
}

std::int64_t Field(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return 0;
  return std::strtoll(text.c_str() + at + label.size(), nullptr, 10);
}

SyscallState ParseSyscall(const std::string& text) {
  SyscallState state;
  if (text.empty() || text.compare(0, 7, "running") == 0) return state;
  char* at = nullptr;
  state.number = static_cast<int>(std::strtol(text.c_str(), &at, 10));
  for (std::uint64_t& arg : state.args) arg = std::strtoull(at, &at, 16);
  return state;
}

}  // namespace

ProcessWatch::ProcessWatch(pid_t pid)
    : pid_(pid),
      io_(OpenProc(pid, "io")),
      syscall_(OpenProc(pid, "syscall")),
      stat_(OpenProc(pid, "stat")),
      schedstat_(OpenProc(pid, "schedstat")),
      status_(OpenProc(pid, "status")) {}

ProcessWatch::~ProcessWatch() {
  for (int fd : {io_, syscall_, stat_, schedstat_, status_}) close(fd);
}

std::string ProcessWatch::Read(int fd) const {
  char buffer[4096];
  const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

IoCounts ProcessWatch::Io() const {
  const std::string text = Read(io_);
  return {Field(text, "rchar: "), Field(text, "wchar: "), Field(text, "syscw: ")};
}

CpuUse ProcessWatch::Cpu() const {
  CpuUse use;
  // The command name in brackets may hold blanks: count fields after it.
  const std::string stat = Read(stat_);
  const std::size_t close = stat.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Fields 3 (state) to 15 (stime): utime is the 14th, stime the 15th.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
      if (number == 14 || number == 15) use.ticks += std::strtoll(field.c_str(), nullptr, 10);
    }
  }
  use.runNanoseconds = std::strtoll(Read(schedstat_).c_str(), nullptr, 10);
  use.wakeups = Field(Read(status_), "\nvoluntary_ctxt_switches:");
  return use;
}

SyscallState ProcessWatch::Blocked() const { return ParseSyscall(Read(syscall_)); }

namespace {

// Whichever call the program waits in: read() on the terminal, or one of the
// calls that wait for a descriptor, with no time limit (waiting for a key)
// or with one (a pause). The io_context's epoll_wait has no limit of its own
// either way: a pause's end is a timer descriptor among those it waits on.
enum class WaitKind { kNone, kForever, kTimed, kEventLoop };

WaitKind KindOf(const SyscallState& state) {
  switch (state.number) {
    case SYS_read:
      return state.args[0] == 0 ? WaitKind::kForever : WaitKind::kNone;
    case SYS_poll: {
      const int timeout = static_cast<int>(state.args[2]);
      return timeout < 0 ? WaitKind::kForever : timeout > 0 ? WaitKind::kTimed : WaitKind::kNone;
    }
    case SYS_ppoll:
      return state.args[2] == 0 ? WaitKind::kForever : WaitKind::kTimed;
    // epoll_wait(fd, events, max, timeout).
    case SYS_epoll_wait:
    case SYS_epoll_pwait: {
      const int timeout = static_cast<int>(state.args[3]);
      return timeout < 0 ? WaitKind::kEventLoop : timeout > 0 ? WaitKind::kTimed : WaitKind::kNone;
    }
    case SYS_select:
    case SYS_pselect6:
      return state.args[4] == 0 ? WaitKind::kForever : WaitKind::kTimed;
    case SYS_nanosleep:
    case SYS_clock_nanosleep:
      return WaitKind::kTimed;
    default:
      return WaitKind::kNone;
  }
}

}  // namespace

// An io_context keeps a timer descriptor armed far ahead (minutes) even
// with no timer of the program's own running.
bool ProcessWatch::TimerDueSoon() const {
  namespace fs = std::filesystem;
  const fs::path proc = "/proc/" + std::to_string(pid_);
  std::error_code error;
  for (const fs::directory_entry& fd : fs::directory_iterator(proc / "fd", error)) {
    if (fs::read_symlink(fd.path(), error).string() != "anon_inode:[timerfd]") continue;
    std::ifstream info(proc / "fdinfo" / fd.path().filename());
    std::string line;
    while (std::getline(info, line)) {
      // Run out but not yet taken: the program has yet to wake for it.
      unsigned long ticks = 0;
      if (std::sscanf(line.c_str(), "ticks: %lu", &ticks) == 1 && ticks > 0) return true;
      long seconds = 0;
      long nanoseconds = 0;
      if (std::sscanf(line.c_str(), "it_value: (%ld, %ld)", &seconds, &nanoseconds) != 2) continue;
      if ((seconds > 0 || nanoseconds > 0) && seconds < 60) return true;
    }
  }
  return false;
}

// A block's write runs on a thread of its own while the main thread waits
// in the io_context: the program waits only once that thread is gone.
bool ProcessWatch::OneThread() const { return Field(Read(status_), "\nThreads:") == 1; }

bool ProcessWatch::WaitingForKey() const {
  if (!OneThread()) return false;
  const WaitKind kind = KindOf(Blocked());
  return kind == WaitKind::kForever || (kind == WaitKind::kEventLoop && !TimerDueSoon());
}

bool ProcessWatch::InTimedWait() const {
  if (!OneThread()) return false;
  const WaitKind kind = KindOf(Blocked());
  return kind == WaitKind::kTimed || (kind == WaitKind::kEventLoop && TimerDueSoon());
}

}  // namespace ft757::bench
