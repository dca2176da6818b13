// The simulator program itself, on a real pseudo-terminal: a writer that
// opens the line like the program does, writes blocks and closes it.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <memory>
#include <optional>
#include <vector>

#include "support/spawned_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Gives an empty string for a file that does not exist yet, so callers can poll for one that the
// simulator has still to create.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // Resumes one character after the last match, so overlapping matches count too: "aa" is found
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Gives a test its own temporary directory for the link, the log and the captured output. The
// usual order is Start, OpenLine, WriteBlocks, close, and then a wait for the log or the exit
// before the log is read.
class SimProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "ft757sim-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer, and the
    // string then holds the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    link_ = dir_ + "/port";
    log_ = dir_ + "/received.log";
  }

  void TearDown() override {
    sim_.reset();  // killed, when still running
    // Not all tests create all of these; unlink simply fails for a name that is absent, and the
    // result is ignored.
    for (const char* name : {"/port", "/received.log", "/stdout", "/stderr"}) unlink((dir_ + name).c_str());
    rmdir(dir_.c_str());
  }

  // Starts the simulator and waits for its link to the line.
  void Start(std::vector<std::string> extra) {
    ft757::support::SpawnOptions options;
    options.argv = {FT757SIM_PROGRAM, "--link", link_, "--log", log_};
    options.argv.insert(options.argv.end(), extra.begin(), extra.end());
    options.in = ft757::support::Stream::Null();
    options.out = ft757::support::Stream::File(dir_ + "/stdout");
    options.err = ft757::support::Stream::File(dir_ + "/stderr");
    sim_ = std::make_unique<ft757::support::SpawnedProcess>(options);
    const auto deadline = Clock::now() + 10s;
    struct stat info {};
    // lstat looks at the link itself and not at the terminal behind it. Its appearance is the sign
    // that the line can be opened.
    while (lstat(link_.c_str(), &info) != 0) {
      ASSERT_LT(Clock::now(), deadline) << "no link; stderr: " << ReadFile(dir_ + "/stderr");
      std::this_thread::sleep_for(10ms);
    }
  }

  // Opens the line the way the program does: exclusively, and checks what
  // the simulator set up.
  int OpenLine() {
    // O_NOCTTY keeps the line from becoming the test's controlling terminal. O_NONBLOCK makes a
    // read without data return at once, which WriteBlocks relies on.
    const int fd = open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0) << link_;
    // Preset to 1 so that a failed query cannot pass for "not exclusive".
    int exclusive = 1;
    EXPECT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0) << "a writer before left the line exclusive";
    EXPECT_EQ(ioctl(fd, TIOCEXCL), 0);
    termios t{};
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B4800));
    EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B4800));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & PARENB);
    // Output processing could change the data: 0x0A, the opcode that sets the frequency, can be
    // sent as 0D 0A when newlines are translated.
    EXPECT_FALSE(t.c_oflag & OPOST);
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    return fd;
  }

  // Sends each block with its own write and then checks that nothing comes back. The descriptor
  // must be non-blocking, as from OpenLine, or the read would hang.
  void WriteBlocks(int fd, const std::vector<std::vector<std::uint8_t>>& blocks) {
    for (const auto& block : blocks) {
      ASSERT_EQ(write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
    }
    // The radio never answers.
    std::this_thread::sleep_for(50ms);
    std::uint8_t byte = 0;
    // -1 with EAGAIN means an open line with no data; a return of 0 would mean end of file
    // instead.
    EXPECT_EQ(read(fd, &byte, 1), -1);
    EXPECT_EQ(errno, EAGAIN);
  }

  // Waits until the text occurs at least the given number of times in the whole log. The count is
  // cumulative, so the second writer's close is awaited with 2, not 1.
  void WaitForLog(const std::string& part, int times) {
    const auto deadline = Clock::now() + 10s;
    while (Count(ReadFile(log_), part) < times) {
      ASSERT_LT(Clock::now(), deadline) << "waiting for " << part << " in:\n" << ReadFile(log_);
      std::this_thread::sleep_for(10ms);
    }
  }

  // The exit status, or -1 when it did not end in time.
  int WaitForExit() {
    const std::optional<int> status = sim_->WaitFor(10s);
    if (!status) return -1;
    // A process killed by a signal has no exit status and also gives -1, so a test that expects 0
    // proves an orderly end.
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }

  std::string dir_, link_, log_;
  std::unique_ptr<ft757::support::SpawnedProcess> sim_;
};

// One run with --once: the blocks to write, the pieces of text that the log must contain in
// whatever order, and the expected exit status.
struct OnceCase {
  const char* name;
  std::vector<std::vector<std::uint8_t>> blocks;
  std::vector<std::string> logged;
  int status;
};

TEST_F(SimProgram, WithOnceDecodesOneWriterAndEndsWithTheFaultStatus) {
  const OnceCase cases[] = {
      {"clean",
       {{0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D}, {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}, {0x00, 0x00, 0x00, 0x00, 0x0D, 0x0D},
        {0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}},
       {"LINE       opened", "00 50 42 01 0A 0D  FREQ       14.25000 MHz", "MODE       USB",
        "UP         -> 14.75000 MHz", "LINE       closed", "STATE      on A: 14.75000 MHz USB",
        "END        4 commands, 0 faults"},
       0},
      {"unknown opcode",
       {{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}, {0x00, 0x00, 0x00, 0x00, 0x42, 0x0D}},
       {"MODE       USB", "FAULT      unknown opcode 0x42", "END        1 command, 1 fault"},
       1},
      {"left over", {{0x00, 0x50}}, {"FAULT      2 bytes left over at the end: 00 50", "END        0 commands, 1 fault"}, 1},
  };
  for (const OnceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start({"--once"});
    const int fd = OpenLine();
    WriteBlocks(fd, c.blocks);
    // Closing ends the one writer that --once allows, and with it the simulator.
    close(fd);
    EXPECT_EQ(WaitForExit(), c.status);
    const std::string log = ReadFile(log_);
    for (const std::string& part : c.logged) EXPECT_NE(log.find(part), std::string::npos) << part << " in:\n" << log;
    // Every line starts with the time of day.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_TRUE(std::regex_search(line, std::regex("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3}  "))) << line;
    }
    EXPECT_NE(ReadFile(dir_ + "/stdout").find("ft757sim: the line is /dev/pts/"), std::string::npos);
    struct stat info {};
    // The next case depends on this as well: Start takes an existing link as the sign that the new
    // simulator is ready.
    EXPECT_NE(lstat(link_.c_str(), &info), 0) << "the link outlived the simulator";
  }
}

TEST_F(SimProgram, WithoutOnceServesWriterAfterWriterUntilStopped) {
  Start({"--state"});
  int fd = OpenLine();
  // A writer that leaves other settings behind.
  termios t{};
  tcgetattr(fd, &t);
  // The speed is changed so that OpenLine, which expects 4800 baud, can tell for the second writer
  // whether the settings were restored.
  cfsetospeed(&t, B9600);
  tcsetattr(fd, TCSANOW, &t);
  WriteBlocks(fd, {{0x00, 0x50, 0x70, 0x00, 0x0A, 0x0D}});
  close(fd);
  // The close must be noticed before the line is opened again. Otherwise the second writer could
  // still find the first one's speed, or both could be logged as a single opening.
  WaitForLog("LINE       closed", 1);
  // The next one finds the radio's settings and no exclusive use.
  fd = OpenLine();
  WriteBlocks(fd, {{0x00, 0x00, 0x00, 0x01, 0x05, 0x0D}});
  close(fd);
  WaitForLog("LINE       closed", 2);
  sim_->Signal(SIGTERM);
  EXPECT_EQ(WaitForExit(), 0);
  const std::string log = ReadFile(log_);
  EXPECT_EQ(Count(log, "LINE       opened"), 2) << log;
  // The model outlives the writers: VFO A still has the 7.05 MHz set by the first one after the
  // second has switched to B. Values that were never sent stay "?".
  EXPECT_NE(log.find("STATE      on B: ? MHz ?; A: 7.05000 MHz ?"), std::string::npos) << log;
  EXPECT_NE(log.find("END        2 commands, 0 faults"), std::string::npos) << log;
}

TEST_F(SimProgram, EachSignalThatEndsItWritesTheEndAndTakesItsLinkAway) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    Start({});
    const int fd = OpenLine();
    WriteBlocks(fd, {{0x00, 0x00, 0x00, 0x01, 0x05, 0x0D}});
    // Without this wait the signal could arrive before the block was decoded, and the end line
    // would count 0 commands.
    WaitForLog("VFO        B", 1);
    sim_->Signal(signal);
    EXPECT_EQ(WaitForExit(), 0);
    // The writer holds the line open until the simulator has gone, so the end has to come from the
    // signal and not from a closed line.
    close(fd);
    const std::string log = ReadFile(log_);
    EXPECT_NE(log.find("END        1 command, 0 faults"), std::string::npos) << log;
    struct stat info {};
    EXPECT_NE(lstat(link_.c_str(), &info), 0) << "the link outlived the simulator";
  }
}

TEST_F(SimProgram, PrintsItsVersionInTheUsualForm) {
  const std::string out = dir_ + "/version";
  // The quotes keep paths with blanks together in the shell. Standard error goes into the same
  // file, so a stray message would break the exact comparison below.
  const std::string command = std::string("\"").append(FT757SIM_PROGRAM).append("\" --version >\"") + out + "\" 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
  EXPECT_EQ(ReadFile(out),
            "ft757sim 1.0.0\n"
            "Copyright (C) 2026 The ft757cat authors\n"
            "MIT License: free to use, copy, change and pass on, with no warranty; see the LICENSE file.\n");
}

TEST_F(SimProgram, AHelpOrVersionThatCannotBeWrittenIsNoSuccess) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    // Each write to /dev/full fails as if the disk were full. With buffered output that may show
    // up as late as the final flush, so the program has to check that too. Status 2 keeps this
    // apart from 1, which stands for faults in the decoded stream.
    const std::string command = std::string("\"").append(FT757SIM_PROGRAM).append("\" ") + option + " >/dev/full";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
  }
}

TEST_F(SimProgram, RefusesToReplaceAFileWithItsLink) {
  { std::ofstream(link_) << "keep"; }
  // Spawned directly and not through Start, whose wait for the link would be satisfied at once by
  // the ordinary file already at that path.
  ft757::support::SpawnOptions options;
  options.argv = {FT757SIM_PROGRAM, "--once", "--link", link_};
  options.out = ft757::support::Stream::Null();
  options.err = ft757::support::Stream::Null();
  EXPECT_EQ(ft757::support::ExitCode(ft757::support::SpawnedProcess(options).Wait()), 2);
  EXPECT_EQ(ReadFile(link_), "keep");
}

// Paths and arguments from outside reach the terminal with their control
// characters shown as escapes.
TEST_F(SimProgram, ShowsControlCharactersInItsMessagesAsEscapes) {
  const std::string err = dir_ + "/stderr";
  // Escape appears as \e and the bell character as \x07, both in an option's name and in a path.
  // The messages are written with a doubled backslash because the expected output holds the escape
  // as plain characters.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--bogus\x1b[2J"}, "ft757sim: unknown option --bogus\\e[2J (see ft757sim --help)\n"},
      {{"--log"}, "ft757sim: --log needs a file name (see ft757sim --help)\n"},
      {{"/dev/pts/3"}, "ft757sim: no operand is taken, not /dev/pts/3 (see ft757sim --help)\n"},
      {{"--log", "/nonexistent-dir/\x07log"},
       "ft757sim: cannot write /nonexistent-dir/\\x07log: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    ft757::support::SpawnOptions options;
    options.argv = {FT757SIM_PROGRAM};
    options.argv.insert(options.argv.end(), c.arguments.begin(), c.arguments.end());
    options.out = ft757::support::Stream::Null();
    options.err = ft757::support::Stream::File(err);
    const int status = ft757::support::SpawnedProcess(options).Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // Compares just the beginning, so further text after the message is allowed.
    EXPECT_EQ(ReadFile(err).substr(0, c.message.size()), c.message);
  }
}

}  // namespace
