#pragma once
// A pseudo-terminal that stands in for the radio's serial port: the program
// opens the slave by its path, the test reads what arrives on the master.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/pty_pair.h"

namespace ft757::e2e {

class PtyPort {
 public:
  // Throws std::runtime_error when no pseudo-terminal can be had.
  PtyPort();
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  const std::string& SlavePath() const { return pair_.SlavePath(); }

  // Every byte that has arrived so far, without waiting for more.
  const std::vector<std::uint8_t>& Received();

  // Waits until bytes are there to read; false when none came in time.
  bool WaitReadable(int timeoutMs);

  // Every byte that has arrived once `count` of them have (or 5 seconds have
  // gone by), and a little after, so that any beyond would be there too.
  const std::vector<std::uint8_t>& ReceivedOnce(std::size_t count);

  // Bytes as the radio would send them, towards the program.
  void Send(const std::vector<std::uint8_t>& bytes);

  // A line that takes nothing more, as one stuck in flow control, and
  // going again.
  void Stall();
  void Unstall();

  // Whether the line is claimed exclusively (TIOCEXCL), so that only root
  // may open it. The flag outlives the program's descriptor, since ours
  // keeps the line open.
  bool HeldExclusively() const;

 private:
  // Its slave held open, so that the master never sees the line hang up
  // when the program closes its end, and bytes in flight stay readable.
  support::PtyPair pair_;
  std::vector<std::uint8_t> received_;
};

}  // namespace ft757::e2e
