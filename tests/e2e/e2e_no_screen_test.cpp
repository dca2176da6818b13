// The real program serving without a screen, left running for weeks: its
// standard error stopped (a pipe whose reader stopped, a terminal held with
// Ctrl-S) holds nothing up, and a client that holds a slot with a request
// line it never ends gives it up.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "network_client.h"
#include "program_run.h"
#include "pty_port.h"
#include "raw_client.h"
#include "support/pty_pair.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a terminal's CR LF
    lines.push_back(line);
  }
  return lines;
}

// The connections the event lines tell of: one each written alone, and
// the counts of a storm summed ("12 clients connected, 12 left in the last
// second").
int ConnectionsTold(const std::string& err) {
  int told = 0;
  for (const std::string& line : LinesOf(err)) {
    if (line.find(" in the last second") != std::string::npos) {
      const std::size_t number = line.find_first_of("0123456789", line.find(": "));
      if (number != std::string::npos && line.find(" connected", number) != std::string::npos &&
          line.find(" connected", number) < line.find(',', number)) {
        told += std::stoi(line.substr(number));
      }
    } else if (line.size() > 10 && line.compare(line.size() - 10, 10, " connected") == 0) {
      ++told;
    }
  }
  return told;
}

enum class StoppedOutput { kPipeNotRead, kTerminalHeldWithCtrlS };

std::string Name(const ::testing::TestParamInfo<StoppedOutput>& info) {
  return info.param == StoppedOutput::kPipeNotRead ? "PipeNotRead" : "TerminalHeldWithCtrlS";
}

// Standard error that takes nothing until Resume(), then everything.
class StoppedStderr {
 public:
  explicit StoppedStderr(StoppedOutput kind) : kind_(kind) {
    if (kind_ == StoppedOutput::kPipeNotRead) {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
      read_ = ends[0];
      write_ = ends[1];
      // Filled, as by lines its reader never took; handed over blocking, as
      // a shell hands it.
      fcntl(write_, F_SETFL, O_NONBLOCK);
      const std::string filler(4096, '\0');
      while (write(write_, filler.data(), filler.size()) > 0) {
      }
      fcntl(write_, F_SETFL, 0);
    } else {
      terminal_ = std::make_unique<support::PtyPair>(support::PtyOptions{.nonBlocking = true});
      terminal_->Write("\x13");  // Ctrl-S typed: its output stops
    }
  }
  ~StoppedStderr() {
    if (read_ >= 0) close(read_);
    CloseOurs();
  }

  int Descriptor() const { return terminal_ ? terminal_->Slave() : write_; }
  // Once the program holds its own copy.
  void CloseOurs() {
    if (write_ >= 0) close(write_);
    write_ = -1;
  }

  void Resume() {
    resumed_ = true;
    if (terminal_) terminal_->Write("\x11");  // Ctrl-Q
  }
  // Appends what can be read now: from the terminal's far end, which lets
  // nothing through until Ctrl-Q; from the pipe once its reader goes on
  // (reading it makes room), the filler left out.
  void ReadNow(std::string& into) {
    if (terminal_) {
      std::vector<std::uint8_t> bytes;
      terminal_->ReadNow(bytes);
      into.append(bytes.begin(), bytes.end());
      return;
    }
    if (!resumed_) return;
    pollfd fd{read_, POLLIN, 0};
    char buffer[4096];
    while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0) {
      const ssize_t n = read(read_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\0') into += buffer[i];
      }
    }
  }
  // What arrives within `time`.
  std::string ReadFor(std::chrono::milliseconds time) {
    std::string text;
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
      ReadNow(text);
      std::this_thread::sleep_for(20ms);
    }
    return text;
  }

 private:
  StoppedOutput kind_;
  int read_ = -1;
  int write_ = -1;
  bool resumed_ = false;
  std::unique_ptr<support::PtyPair> terminal_;
};

class NoScreenStoppedStderr : public ::testing::TestWithParam<StoppedOutput> {
 protected:
  void SetUp() override {
    if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  }
};

// Clients are answered and their blocks sent while standard error takes
// nothing; once it takes lines again, they come whole and in order, every
// connection told, the storm summed.
TEST_P(NoScreenStoppedStderr, HoldsNothingUpAndItsLinesComeLater) {
  const int netPort = FreePort();
  PtyPort port;
  StoppedStderr err(GetParam());
  std::atomic<bool> done = false;
  std::vector<ProgramRunResult> answers;
  std::string before;
  std::string said;
  int connections = 0;
  std::thread clients([&] {
    answers.push_back(RigctlOnceListening(netPort, {"F", "7074000"}));
    connections = 2;  // the try that found it listening, and the set
    err.CloseOurs();
    // A storm: a client reconnecting in a loop.
    for (int i = 0; i < 20; ++i) connections += RawClient(netPort).Connected() ? 1 : 0;
    answers.push_back(Rigctl(netPort, {"f"}));
    answers.push_back(Rigctl(netPort, {"M", "USB", "2400"}));
    connections += 2;
    before = err.ReadFor(300ms);
    err.Resume();
    said += err.ReadFor(1500ms);
    done = true;
  });
  const ProgramRunResult run = RunProgram({.arguments = {"--no-screen", "--listen", std::to_string(netPort),
                                                         port.SlavePath()},
                                           .errDescriptor = err.Descriptor(),
                                           .signal = SIGTERM,
                                           .signalWhen = [&] { return done.load(); }},
                                          40s);
  clients.join();
  said += err.ReadFor(200ms);  // the counts said at the end
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].status, 0) << answers[0].out;
  EXPECT_EQ(answers[0].out, "");
  EXPECT_EQ(answers[1].out, "7074000\n");
  EXPECT_EQ(answers[2].out, "");
  EXPECT_EQ(HexBytes(port.Received()),
            HexBytes({0x00, 0x74, 0x70, 0x00, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));

  EXPECT_EQ(before, "") << "written while it took nothing";
  const std::vector<std::string> lines = LinesOf(said);
  ASSERT_FALSE(lines.empty()) << "no line came once it took lines again";
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("ft757cat: ", 0), 0u) << said;
  }
  // What it serves comes first, then the clients in order.
  ASSERT_GE(lines.size(), 2u) << said;
  EXPECT_EQ(lines.front().rfind("ft757cat: serving 127.0.0.1:", 0), 0u) << said;
  EXPECT_NE(lines[1].find("ft757cat: client 127.0.0.1:"), std::string::npos) << said;
  EXPECT_NE(said.find(" in the last second"), std::string::npos) << "the storm summed:\n" << said;
  EXPECT_EQ(said.find("could not be written"), std::string::npos) << "no more than it holds:\n" << said;
  EXPECT_EQ(ConnectionsTold(said), connections) << said;
}

INSTANTIATE_TEST_SUITE_P(Outputs, NoScreenStoppedStderr,
                         ::testing::Values(StoppedOutput::kPipeNotRead, StoppedOutput::kTerminalHeldWithCtrlS), Name);

// Sixteen clients take every slot: one sends a request a byte every 4
// seconds and never ends it, the others are quiet or poll. The slow one is
// closed 30 seconds after its line began; the others stay, and the client
// refused before now gets in.
TEST(NoScreenSlowLine, ALineNotEndedIn30SecondsGivesUpItsSlot) {
  const int netPort = FreePort();
  PtyPort port;
  std::atomic<bool> done = false;
  double closedAfter = 0;
  bool slowClosed = false;
  std::string slowGot;
  std::string refusedGot;
  std::string lateGot;
  std::vector<std::string> othersGot;
  std::thread clients([&] {
    RigctlOnceListening(netPort, {"chk_vfo"});
    RawClient slow(netPort);
    std::vector<std::unique_ptr<RawClient>> others;
    for (int i = 0; i < 15; ++i) others.push_back(std::make_unique<RawClient>(netPort));
    others.back()->Send("f\n");  // all 16 served by now
    others.back()->Receive("0\n", 3s);
    {
      RawClient refused(netPort);
      refusedGot = refused.Receive("RPRT -9\n", 3s);
    }
    const std::string line = "F 7074000";
    const auto began = Clock::now();
    for (std::size_t i = 0; !slowClosed && i < line.size(); ++i) {
      slow.Send(line.substr(i, 1));
      others[0]->Send("f\n");  // one polls meanwhile
      others[0]->Receive("0\n", 1s);
      slowGot += slow.Receive("\n", 4s, &slowClosed);
    }
    closedAfter = std::chrono::duration<double>(Clock::now() - began).count();
    RawClient late(netPort);
    late.Send("f\n");
    lateGot = late.Receive("0\n", 3s);
    for (auto& other : others) {
      other->Send("v\n");
      othersGot.push_back(other->Receive("VFOA\n", 3s));
    }
    done = true;
  });
  const ProgramRunResult run = RunProgram({.arguments = {"--no-screen", "--listen", std::to_string(netPort),
                                                         port.SlavePath()},
                                           .signal = SIGTERM,
                                           .signalWhen = [&] { return done.load(); }},
                                          55s);
  clients.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(refusedGot, "RPRT -9\n");
  EXPECT_TRUE(slowClosed) << "after " << closedAfter << " s";
  EXPECT_EQ(slowGot, "") << "nothing answered, nothing sent";
  // Closed at its limit, neither at a byte's coming nor long after.
  EXPECT_GE(closedAfter, 29.0);
  EXPECT_LE(closedAfter, 34.0);
  EXPECT_EQ(lateGot, "0\n");
  EXPECT_EQ(othersGot, std::vector<std::string>(15, "VFOA\n")) << "the quiet and the polling stayed";
  EXPECT_NE(run.err.find(" left (no end of its request line for 30 s)\n"), std::string::npos) << run.err;
  EXPECT_TRUE(port.Received().empty());
}

}  // namespace
}  // namespace ft757::e2e
