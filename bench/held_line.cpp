#include "held_line.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "network_clients.h"
#include "support/pty_pair.h"
#include "support/spawned_process.h"

namespace ft757::bench {
namespace {

constexpr double kHeldMarginUs = 1000.0;
constexpr int kLeastGets = 200;  // for a 99th percentile

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The answers are 0 while nothing went out: the frequency of a held block
// is not told before it went out. `wrong` counts the others.
std::vector<double> TimedGets(NetworkClient& client, int gets, int& wrong) {
  std::vector<double> us;
  for (int k = 0; k < gets; ++k) {
    const Clock::time_point start = Clock::now();
    const std::string answer = client.Ask("f\n", 1);
    us.push_back(MicrosecondsSince(start));
    if (answer.empty()) throw std::runtime_error("f was not answered while a block was held");
    if (answer != "0\n") ++wrong;
  }
  return us;
}

struct HeldGets {
  Spread free;  // nothing on the line
  Spread held;  // a set's block held on it
  // Whether the gets were done while the block was still held; a program
  // that waits for the line answers them only after it.
  bool withinHold = true;
  int wrong = 0;  // answers that were not 0
  std::string setAnswer;
};

// The program without a screen on a pseudo-terminal port; `stop` stops the
// port before the set, else the set's block is paced by --byte-delay 500.
HeldGets Measure(const std::string& binary, bool stop, int gets) {
  support::PtyPair port;
  const int netPort = FreeLoopbackPort();
  std::vector<std::string> argv = {binary, "--no-screen", "--listen", "127.0.0.1:" + std::to_string(netPort)};
  if (!stop) argv.insert(argv.end(), {"--byte-delay", "500"});
  argv.push_back(port.SlavePath());
  support::SpawnOptions options;
  options.argv = argv;
  // A state folder of its own, empty: nothing known of the port at the start.
  char stateFolder[] = "/tmp/ft757-bench-state-XXXXXX";
  if (mkdtemp(stateFolder) == nullptr) throw std::runtime_error("cannot make a folder for the state file");
  const std::unique_ptr<char, void (*)(char*)> removeFolder(
      stateFolder, [](char* folder) { std::filesystem::remove_all(folder); });
  options.environment = support::EnvironmentWith({{"STATE_DIRECTORY", std::string(stateFolder)}});
  options.in = support::Stream::Null();
  options.out = support::Stream::Null();
  options.err = support::Stream::Null();
  support::SpawnedProcess program(options);

  HeldGets result;
  {
    NetworkClient asker(netPort);
    asker.Ask("f\n", 1);
    result.free = SpreadOf(TimedGets(asker, gets, result.wrong));
    NetworkClient setter(netPort);
    if (stop) tcflow(port.Slave(), TCOOFF);
    setter.Send("F 14074000\n");
    // The block is on its way: its first byte is on the port, or the stopped
    // port has had a moment to refuse it.
    if (stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } else {
      pollfd readable{port.Master(), POLLIN, 0};
      if (poll(&readable, 1, 5000) <= 0) throw std::runtime_error("the paced block did not begin within 5 s");
    }
    const Clock::time_point heldSince = Clock::now();
    result.held = SpreadOf(TimedGets(asker, gets, result.wrong));
    result.withinHold = MicrosecondsSince(heldSince) < 1.5e6;
    result.setAnswer = setter.Receive(1);
    if (!result.setAnswer.empty() && result.setAnswer.back() == '\n') result.setAnswer.pop_back();
  }
  program.Signal(SIGTERM);
  if (!program.WaitFor(std::chrono::seconds(5))) throw std::runtime_error("the program did not end at SIGTERM");
  return result;
}

}  // namespace

void AddHeldLineRows(const EndToEndOptions& options, Table& table) {
  if (options.networkRequests <= 0) return;
  const int gets = std::max(kLeastGets, std::min(options.networkRequests, 1000));
  const HeldGets stopped = Measure(options.binary, true, gets);
  const HeldGets paced = Measure(options.binary, false, gets);
  const auto row = [&](const std::string& what, const HeldGets& measured, const std::string& setAnswer) {
    const bool right = measured.wrong == 0 && measured.setAnswer == setAnswer;
    table.Add("8. Network: f to its answer while " + what + " (no screen)",
              SpreadText(measured.held) + "; with nothing on the line " + SpreadText(measured.free) +
                  (measured.withinHold ? "" : "; the gets outlasted the block (answered after it)") +
                  (right ? "" : "; " + std::to_string(measured.wrong) + " gets not 0, the set answered [" +
                                    measured.setAnswer + "]"),
              TailName(measured.held) + " within 1 ms of nothing on the line (" + Us(Tail(measured.free)) + ")",
              right && measured.withinHold && Tail(measured.held) <= Tail(measured.free) + kHeldMarginUs);
  };
  row("a set's block waits on a stopped port (2 s to its time-out)", stopped, "RPRT -5");
  row("a set's block goes out at --byte-delay 500 (3 s)", paced, "RPRT 0");
}

}  // namespace ft757::bench
