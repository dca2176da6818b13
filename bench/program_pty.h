#pragma once
// The real program in a pseudo-terminal that the benchmark owns (80x25,
// TERM=xterm-256color, a UTF-8 locale), its serial port the slave of a second
// pseudo-terminal that the benchmark reads. Keys are written into the
// terminal; what the program writes back is read and timed.
//
// When is the output for a key complete? When the kernel's own counters say
// so: the program has read every byte of the key (rchar), every byte it has
// written (wchar) has been read here from the terminal or the port, and it is
// blocked again in its wait for a key, a wait without a time limit. No quiet
// window is guessed, except for a program that writes elsewhere as well (as
// a sanitizer does), whose counts never balance.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "proc_stats.h"
#include "support/pty_pair.h"
#include "support/spawned_process.h"

namespace ft757::bench {

using Clock = std::chrono::steady_clock;

double MicrosecondsBetween(Clock::time_point from, Clock::time_point to);

// What one key (or one resize) caused.
struct Response {
  int terminalBytes = 0;
  int writeCalls = 0;  // to the terminal and the port
  std::vector<std::uint8_t> portBytes;
  double screenUs = 0;  // until the output was complete and the program waiting again
  double wireUs = -1;   // until the first command's six bytes could be read; -1: none sent
  double lastPortUs = -1;  // until the last byte on the port could be read; -1: none sent
  bool exact = true;    // false: the end was taken from a quiet spell, not from the counts
};

// How the program waits once it has answered.
enum class Wait {
  kKey,    // blocked without a time limit: the ordinary wait for a key
  kTimed,  // blocked with a time limit: a pause such as the notice
};

class ProgramInPty {
 public:
  // Starts the program (with `args` after its name); throws
  // std::runtime_error when it cannot.
  explicit ProgramInPty(const std::string& binary, const std::vector<std::string>& args = {}, int columns = 80,
                        int rows = 25);
  ~ProgramInPty();
  ProgramInPty(const ProgramInPty&) = delete;
  ProgramInPty& operator=(const ProgramInPty&) = delete;

  // From the start until the first frame is complete.
  Response AwaitFirstFrame();
  // Writes the key's bytes and waits until the answer is complete.
  Response Press(std::string_view bytes, Wait until = Wait::kKey);
  // Writes the key's bytes and does not wait (for the key that ends it).
  void Send(std::string_view bytes);
  // Sets the terminal size; the program redraws.
  Response Resize(int columns, int rows);
  // Waits for the program to come back to the key wait (after a timed pause).
  Response AwaitKeyWait();

  // Waits until `count` bytes have come on the port since the last look,
  // the terminal drained meanwhile, and gives the time the last of them was
  // there; the bytes into `bytes`.
  Clock::time_point AwaitPort(std::size_t count, std::vector<std::uint8_t>& bytes);

  const ProcessWatch& Watch() const { return *watch_; }
  // Whether anything was written to the terminal or the port since the last
  // look, without waiting. What came on the port is kept for the next answer:
  // a look that a busy machine delays past a pause's end takes no block away.
  bool OutputPending();

  // Waits for the program to end (after its quit key) and gives its peak
  // resident memory in KiB and its exit status.
  void AwaitExit(long& peakKib, int& status);

 private:
  std::vector<std::uint8_t> portAhead_;
  Response AwaitAnswer(const IoCounts& before, Clock::time_point start, std::int64_t keyBytes, bool outputExpected,
                       Wait until);
  int DrainInto(int fd, std::vector<std::uint8_t>* into);
  void Kill();

  // Its slave held open, so that the port never hangs up.
  support::PtyPair port_;
  // The program's terminal: the benchmark holds its master only.
  support::PtyPair terminal_;
  Clock::time_point startedAt_;
  std::unique_ptr<support::SpawnedProcess> program_;
  std::unique_ptr<ProcessWatch> watch_;
};

}  // namespace ft757::bench
