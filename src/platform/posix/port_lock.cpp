#include "platform/posix/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

namespace ft757::platform::posix {
namespace {

// A lock that says nothing readable may be one being written by a program
// that does not create its locks atomically: it is given this long.
constexpr std::time_t kUnreadableLockGraceSeconds = 10;

// Only for a PID in range: cast to pid_t, a larger one would wrap (2^32 is
// 0, which kill() takes as our own process group, alive for ever).
bool Alive(long long pid) { return PidInRange(pid) && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

std::string ProgramName(long pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

PortHolder HolderOf(long pid, const std::string& lockFile = "") { return {pid, ProgramName(pid), lockFile}; }

// The lock file's text, or empty when it cannot be read.
std::optional<std::string> ReadLock(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buffer[64];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  close(fd);
  if (n < 0) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(n));
}

bool WriteWhole(int fd, const std::string& text) {
  return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool YoungerThan(const std::string& path, std::time_t seconds) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime < seconds;
}

// What stands in the way of our lock: nothing (the file is gone or stale,
// and then removed), or a live holder.
enum class Existing { kGone, kOurs, kHeld };

Existing LookAt(const std::string& path, PortHolder& holder) {
  const std::optional<std::string> text = ReadLock(path);
  if (!text) {
    // Not there any more, or not ours to read: then it is someone's.
    if (errno == ENOENT) return Existing::kGone;
    holder = {0, "", path};
    return Existing::kHeld;
  }
  const std::optional<long long> pid = LockFilePid(*text);
  if (pid == getpid()) return Existing::kOurs;
  if (pid && Alive(*pid)) {
    holder = HolderOf(static_cast<long>(*pid), path);
    return Existing::kHeld;
  }
  // A PID that no process can have (0, below, 2^31 and above) is stale at once.
  if (!pid && YoungerThan(path, kUnreadableLockGraceSeconds)) {
    holder = {0, "", path};
    return Existing::kHeld;
  }
  unlink(path.c_str());
  return Existing::kGone;
}

// Lock files in the kernel's list: "1: FLOCK  ADVISORY  WRITE 4242 00:19:7 0 EOF",
// the file as its filesystem's major:minor in hex and its inode.
std::optional<PortHolder> KernelLockHolder(const std::string& device) {
  struct stat info {};
  if (stat(device.c_str(), &info) != 0) return std::nullopt;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos) continue;  // one waiting for the lock
    std::istringstream fields(line);
    std::string id, kind, mode, access, file;
    long pid = 0;
    if (!(fields >> id >> kind >> mode >> access >> pid >> file)) continue;
    unsigned fsMajor = 0;
    unsigned fsMinor = 0;
    unsigned long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%lu", &fsMajor, &fsMinor, &inode) != 3) continue;
    if (fsMajor == major(info.st_dev) && fsMinor == minor(info.st_dev) && inode == info.st_ino &&
        pid != static_cast<long>(getpid())) {
      return HolderOf(pid);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string LockFileName(const std::string& device) {
  std::string path = device;
  if (char* real = realpath(device.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  const std::string prefix = "/dev/";
  if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) return "";
  std::string name = path.substr(prefix.size());
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  return "LCK.." + name;
}

std::string LockFileText(long pid) {
  char text[32];
  std::snprintf(text, sizeof text, "%10ld\n", pid);
  return text;
}

bool PidInRange(long long pid) { return pid > 0 && pid <= std::numeric_limits<pid_t>::max(); }

std::optional<long long> LockFilePid(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  const bool negative = at != std::string::npos && text[at] == '-';
  if (negative) ++at;
  if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    // Held just past the largest PID, however many digits follow: out of
    // range stays out of range.
    constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<pid_t>::max()) + 1;
    long long pid = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      pid = std::min(pid * 10 + (text[at++] - '0'), kBeyond);
    }
    return negative ? -pid : pid;
  }
  // The oldest form: the PID as the machine's int.
  if (!negative && text.size() == sizeof(int)) {
    int pid = 0;
    std::memcpy(&pid, text.data(), sizeof pid);
    return pid;
  }
  return std::nullopt;
}

std::string HolderText(const PortHolder& holder) {
  std::string text = "another program";
  if (holder.pid > 0) {
    const std::string pid = "PID " + std::to_string(holder.pid);
    text = holder.program.empty() ? pid : holder.program + " (" + pid + ")";
  }
  if (!holder.lockFile.empty()) text += ", whose lock is " + holder.lockFile;
  return text;
}

PortLock::~PortLock() { Release(); }

PortLock::PortLock(PortLock&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PortLock& PortLock::operator=(PortLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

std::optional<PortHolder> PortLock::Take(const std::string& directory, const std::string& device) {
  const std::string name = LockFileName(device);
  const std::string path = name.empty() ? "" : directory + "/" + name;
  if (Held()) {
    if (path == path_) return std::nullopt;
    // The name now leads to another device (plugged in again under a new
    // name): the old device's lock is not ours to keep, the new one's is.
    Release();
  }
  if (name.empty()) return std::nullopt;
  const std::string text = LockFileText(static_cast<long>(getpid()));
  const std::string ours = directory + "/LTMP." + std::to_string(getpid());
  // A stale lock is removed and the link tried again; another program
  // replacing it at the same time wins or loses the next round.
  for (int round = 0; round < 3; ++round) {
    // A file of our own, never one that someone else put there under our
    // name (in a folder all may write to): one left by an earlier process
    // with our PID is taken away first, and one that cannot be is no lock.
    unlink(ours.c_str());
    const int fd = open(ours.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;
    const bool written = WriteWhole(fd, text);
    close(fd);
    const int linked = written ? link(ours.c_str(), path.c_str()) : -1;
    const int error = errno;
    unlink(ours.c_str());
    if (linked == 0) {
      path_ = path;
      return std::nullopt;
    }
    if (!written || error != EEXIST) return std::nullopt;
    PortHolder holder;
    switch (LookAt(path, holder)) {
      case Existing::kOurs:
        // Another line of this very program: the flock keeps it out, and
        // the lock stays with the one that made it.
        return std::nullopt;
      case Existing::kHeld:
        return holder;
      case Existing::kGone:
        break;
    }
  }
  return std::nullopt;
}

void PortLock::Release() {
  if (path_.empty()) return;
  // Only while it is still ours: a lock someone took over stays theirs.
  const std::optional<std::string> text = ReadLock(path_);
  if (text && LockFilePid(*text) == getpid()) unlink(path_.c_str());
  path_.clear();
}

std::optional<PortHolder> FindPortHolder(const std::string& directory, const std::string& device) {
  const std::string name = LockFileName(device);
  if (!name.empty()) {
    const std::string path = directory + "/" + name;
    const std::optional<std::string> text = ReadLock(path);
    const std::optional<long long> pid = text ? LockFilePid(*text) : std::nullopt;
    if (pid && *pid != getpid() && Alive(*pid)) return HolderOf(static_cast<long>(*pid), path);
  }
  return KernelLockHolder(device);
}

}  // namespace ft757::platform::posix
