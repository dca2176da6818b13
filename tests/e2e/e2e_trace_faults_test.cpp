// Where the trace and the report go wrong: a trace that names the port
// itself, a pipe as the trace or as standard output whose reader has gone,
// has never come or has stopped reading, and a port name with a line break.
// None of them may stall the program, kill it halfway or cut a block.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "pty_port.h"
#include "tmux_session.h"
#include "trace_file.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const Bytes kThreeBlocks = {0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x01,
                            0x0C, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x05, 0x0D};
const std::vector<std::string> kThreeWords = {"-s", "14.074", "-s", "usb", "-s", "vfo-b"};
const std::string kThreeReports =
    "00 74 40 01 0a 0d  FREQ 14.07400 MHz\n"
    "00 00 00 01 0c 0d  MODE USB\n"
    "00 00 00 01 05 0d  VFO B\n";

std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// A named pipe in a folder of its own, both removed at the end.
class Fifo {
 public:
  Fifo() {
    char folder[] = "/tmp/ft757-e2e-fifo-XXXXXX";
    folder_ = mkdtemp(folder) != nullptr ? folder : "";
    path_ = folder_ + "/trace";
    if (folder_.empty() || mkfifo(path_.c_str(), 0600) != 0) path_.clear();
  }
  ~Fifo() {
    StopReading();
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

  const std::string& Path() const { return path_; }
  // A reader that holds the pipe open and reads nothing; its buffer is made
  // as small as the system allows, so that a few lines fill it.
  void OpenReader() {
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    fcntl(reader_, F_SETPIPE_SZ, 4096);
  }
  void StopReading() {
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
  }

 private:
  std::string folder_;
  std::string path_;
  int reader_ = -1;
};

// By the port's name or by another name for the same device, for a run of
// commands and for the screen program alike: refused before anything is
// opened, as a usage error.
TEST(TraceFaultsE2e, ATraceThatIsThePortItselfIsAUsageError) {
  PtyPort port;
  const std::string otherName = "/tmp/ft757-e2e-port-link-" + std::to_string(getpid());
  ASSERT_EQ(symlink(port.SlavePath().c_str(), otherName.c_str()), 0);
  const struct {
    std::string trace;
    std::string device;
    std::vector<std::string> words;
  } cases[] = {
      {port.SlavePath(), port.SlavePath(), {"-s", "usb"}},
      {otherName, port.SlavePath(), {"-s", "usb"}},
      {port.SlavePath(), otherName, {"-s", "usb"}},
      {port.SlavePath(), port.SlavePath(), {}},
      {otherName, port.SlavePath(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace + " on " + c.device + (c.words.empty() ? ", the screen" : ", one-shot"));
    const ProgramRunResult run =
        RunProgram({.arguments = With({"--trace", c.trace}, With(c.words, {c.device}))}, 5s);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ft757cat: --trace " + c.trace + " is the serial port " + c.device +
                           " itself: the trace would go to the radio (see ft757cat --help)\n");
    EXPECT_EQ(run.out, "");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(port.Received().empty());
  }
  unlink(otherName.c_str());
}

// The reader of standard output has gone before the first block: every
// block still goes out, and the run is done, as the blocks say.
TEST(TraceFaultsE2e, AStandardOutputWhoseReaderHasGoneIsAWriteFailure) {
  PtyPort port;
  TraceFile trace;
  const ProgramRunResult run = RunProgram(
      {.arguments = With({"--byte-delay", "50", "--trace", trace.Path()}, With(kThreeWords, {port.SlavePath()})),
       .brokenStdout = true});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "ft757cat: the blocks went out, but their report could not be written\n");
  EXPECT_EQ(port.ReceivedOnce(kThreeBlocks.size()), kThreeBlocks);
  EXPECT_EQ(trace.Lines().size(), 3u);
}

// The trace's reader goes once the first block is on its way.
TEST(TraceFaultsE2e, ATraceWhoseReaderGoesIsAWriteFailure) {
  PtyPort port;
  Fifo fifo;
  ASSERT_FALSE(fifo.Path().empty());
  fifo.OpenReader();
  std::thread closer([&] {
    port.ReceivedOnce(1);
    fifo.StopReading();
  });
  const ProgramRunResult run = RunProgram(
      {.arguments = With({"--byte-delay", "50", "--trace", fifo.Path()}, With(kThreeWords, {port.SlavePath()}))});
  closer.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kThreeReports);
  EXPECT_EQ(run.err, "ft757cat: the blocks went out, but the trace file " + fifo.Path() + " could not be written\n");
  EXPECT_EQ(port.ReceivedOnce(kThreeBlocks.size()), kThreeBlocks);
}

// Opening a pipe nobody reads would wait for a reader forever.
TEST(TraceFaultsE2e, APipeWithoutAReaderIsRefusedAtStart) {
  for (const bool oneShot : {true, false}) {
    SCOPED_TRACE(oneShot ? "one-shot" : "the screen");
    PtyPort port;
    Fifo fifo;
    ASSERT_FALSE(fifo.Path().empty());
    std::vector<std::string> arguments = {"--trace", fifo.Path(), port.SlavePath()};
    if (oneShot) arguments = With({"-s", "usb"}, arguments);
    const ProgramRunResult run = RunProgram({.arguments = arguments}, 5s);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ft757cat: cannot open the trace file " + fifo.Path() + ": it is a pipe that nobody reads\n");
    EXPECT_EQ(run.out, "");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(port.Received().empty());
  }
}

// A reader that holds the pipe but reads nothing: once its buffer is full
// the lines are lost, and said so, while the blocks go on.
TEST(TraceFaultsE2e, APipeThatStopsReadingNeverStallsTheBlocks) {
  PtyPort port;
  Fifo fifo;
  ASSERT_FALSE(fifo.Path().empty());
  fifo.OpenReader();
  std::vector<std::string> arguments = {"--trace", fifo.Path()};
  for (int i = 0; i < 150; ++i) arguments = With(arguments, {"-s", "up"});
  arguments.push_back(port.SlavePath());
  const ProgramRunResult run = RunProgram({.arguments = arguments}, 10s);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "ft757cat: the blocks went out, but the trace file " + fifo.Path() + " could not be written\n");
  EXPECT_EQ(port.ReceivedOnce(150 * 6).size(), 150u * 6);
}

// The screen program with its trace's reader gone: the block goes out, the
// program ends as it should and says so once the terminal is back.
TEST(TraceFaultsE2e, TheScreenProgramOutlivesATraceWhoseReaderHasGone) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Fifo fifo;
  ASSERT_FALSE(fifo.Path().empty());
  fifo.OpenReader();
  TmuxSession session({.arguments = {"--trace", fifo.Path()}});
  ASSERT_TRUE(session.WaitUntil([](const ScreenGrid& s) { return s.At(21, 1).ch == "╚"; })) << session.Stderr();
  fifo.StopReading();
  session.SendKeys({"B"});
  session.SendKeys({"Enter"});  // LSB
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(session.Stderr(), "ft757cat: the trace file " + fifo.Path() + " could not be written in full\n");
  EXPECT_EQ(session.PortBytes(), (Bytes{0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D}));
}

// A line break in the port's name is shown as an escape, in the messages and
// in the trace's reason alike, so that neither is cut short.
TEST(TraceFaultsE2e, APortNameWithALineBreakIsEscapedInTheMessagesAndTheTrace) {
  TraceFile trace;
  const std::string device = "/tmp/ft757-e2e-no-such-\nport";
  const std::string shown = "/tmp/ft757-e2e-no-such-\\x0aport";
  const ProgramRunResult run = RunProgram({.arguments = {"-s", "usb", "--trace", trace.Path(), device}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "ft757cat: cannot open serial port " + shown +
                ": No such file or directory\n"
                "is the adapter plugged in? ft757cat --list-ports lists the serial ports there are\n"
                "ft757cat: not sent: 00 00 00 01 0c 0d  MODE USB\n");
  const std::vector<std::string> lines = {shown + "  00 00 00 01 0c 0d  MODE USB  not sent: cannot open serial port " +
                                          shown + ": No such file or directory"};
  EXPECT_EQ(trace.Lines(), lines);
}

}  // namespace
}  // namespace ft757::e2e
