#pragma once
// What the kernel knows about a running program, read from /proc: how much it
// has read and written, what it is blocked in, and the CPU it has used.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace ft757::bench {

struct IoCounts {
  std::int64_t readBytes = 0;     // rchar: every byte handed back by read()
  std::int64_t writtenBytes = 0;  // wchar: every byte handed to write()
  std::int64_t writeCalls = 0;    // syscw: write() calls
  bool operator==(const IoCounts&) const = default;
};

struct CpuUse {
  std::int64_t ticks = 0;          // utime + stime of /proc/PID/stat, in clock ticks
  std::int64_t runNanoseconds = 0;  // time on a CPU, from /proc/PID/schedstat
  std::int64_t wakeups = 0;         // voluntary context switches: times it slept and woke
};

struct SyscallState {
  int number = -1;
  std::uint64_t args[6] = {};
};

// Keeps the /proc files of one process open, so each look costs one pread.
class ProcessWatch {
 public:
  explicit ProcessWatch(pid_t pid);
  ~ProcessWatch();
  ProcessWatch(const ProcessWatch&) = delete;
  ProcessWatch& operator=(const ProcessWatch&) = delete;

  IoCounts Io() const;
  CpuUse Cpu() const;
  // The system call the process is blocked in (number -1 while it runs).
  SyscallState Blocked() const;
  // Blocked without a time limit: in read() on the terminal, or in poll(),
  // ppoll(), select() or epoll_wait() with no timeout and no timer of its
  // own about to end, and no block's write on its way. This is the wait
  // for a key.
  bool WaitingForKey() const;
  // Blocked in a wait with a time limit, as during a pause: one given to the
  // call, or a timer descriptor due within the minute that epoll_wait()
  // waits on.
  bool InTimedWait() const;

 private:
  std::string Read(int fd) const;
  bool TimerDueSoon() const;
  bool OneThread() const;
  pid_t pid_ = 0;
  int io_ = -1;
  int syscall_ = -1;
  int stat_ = -1;
  int schedstat_ = -1;
  int status_ = -1;
};

}  // namespace ft757::bench
