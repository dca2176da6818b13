#pragma once
// A pseudo-terminal pair for tests and the benchmark: the master for the
// test's side (what the program writes arrives there, what the test types
// goes in there), the slave by its path for the program's side. Every
// descriptor is closed on exec, so that a program started meanwhile holds
// only what it opens itself.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ft757::support {

struct PtyOptions {
  // The window size; 0 leaves the kernel's own.
  int columns = 0;
  int rows = 0;
  // The master's reads and writes do not block.
  bool nonBlocking = false;
  // A descriptor of the slave is held open here: the master never sees the
  // line hang up when the program closes its end, and bytes in flight stay
  // readable.
  bool holdSlave = true;
};

class PtyPair {
 public:
  // Throws std::runtime_error when no pseudo-terminal can be had.
  explicit PtyPair(PtyOptions options = {});
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  int Master() const { return master_; }
  // -1 when not held, or no longer.
  int Slave() const { return slave_; }
  const std::string& SlavePath() const { return slavePath_; }

  // Gives up the held slave (as after starting a program on it, so that the
  // master sees the program's end), or the master (the far end hangs up).
  void CloseSlave();
  void CloseMaster();

  // The window size, as a terminal emulator sets it.
  void Resize(int columns, int rows);

  // Appends what can be read from the master now, without waiting; gives
  // the number of bytes read.
  std::size_t ReadNow(std::vector<std::uint8_t>& into);
  // Waits until the master has bytes to read; false when none came in time.
  bool WaitReadable(int timeoutMs) const;
  // Writes all of `bytes` into the master; throws when it cannot.
  void Write(std::string_view bytes);

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace ft757::support
