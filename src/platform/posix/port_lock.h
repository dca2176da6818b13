#pragma once
// The port's lock as serial programs on the system share it: a file
// LCK..NAME in the lock directory (/run/lock), NAME being the device's path
// after /dev/ with each '/' as '_' (LCK..ttyUSB0, LCK..pts_3), holding the
// owner's PID as ten columns of ASCII and a line feed. Other programs that
// honour it (terminal programs, modem tools) then see our hold, and we theirs.

#include <optional>
#include <string>

namespace ft757::platform::posix {

inline constexpr const char* kLockDirectory = "/run/lock";

// "LCK..ttyUSB0" for the device behind `device` (symbolic links followed),
// empty when it is not under /dev and so has no such lock.
std::string LockFileName(const std::string& device);

// "  12345\n" as the lock holds it; the PID read back from such text (a
// binary PID of the oldest form as well, a sign, a number of any length held
// just past the largest PID, in a type wider than pid_t on every machine),
// empty when it holds none.
std::string LockFileText(long pid);
std::optional<long long> LockFilePid(const std::string& text);

// Whether a process can have `pid` (1 to 2^31-1): a lock with any other is
// stale, whatever kill() would make of it.
bool PidInRange(long long pid);

// Another program that holds the port.
struct PortHolder {
  long pid = 0;          // 0 when not known
  std::string program;   // its name, empty when it could not be read
  std::string lockFile;  // the lock file it holds; empty when known by its flock
};

// "minicom (PID 4242), whose lock is /run/lock/LCK..ttyUSB0": the name when
// known, the lock file when there is one; "another program" when nothing is.
std::string HolderText(const PortHolder& holder);

// Removes the lock file it holds when it goes.
class PortLock {
 public:
  PortLock() = default;
  ~PortLock();
  PortLock(PortLock&& other) noexcept;
  PortLock& operator=(PortLock&& other) noexcept;
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

  bool Held() const { return !path_.empty(); }

  // Takes the lock for `device` in `directory`, created atomically (written
  // in full under a name of our own, then linked into place). A lock whose
  // PID is gone is stale and replaced. Returns the holder when a live one
  // of another program is there. Where no lock can be made (no such
  // directory, no right to write there, a device outside /dev) the port
  // goes without one, and nothing is said. Held already, it is kept while
  // `device` still leads to the same lock name, else moved to the new one.
  std::optional<PortHolder> Take(const std::string& directory, const std::string& device);

  void Release();

 private:
  std::string path_;
};

// Who holds the port, for the busy message: the lock file's live owner, else
// the holder of an flock on the device from the kernel's list (/proc/locks).
std::optional<PortHolder> FindPortHolder(const std::string& directory, const std::string& device);

}  // namespace ft757::platform::posix
