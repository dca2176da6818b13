// The port's lock file as the real program keeps it (in the tests' own lock
// folder): there with the program's PID while it holds the port, gone however
// it ends, a live one of another program refusing the port by name, a stale
// one replaced, and none at all where the folder cannot be written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lock_directory.h"
#include "program_run.h"
#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// LCK..pts_N for /dev/pts/N, in the tests' lock folder.
std::string LockPath(const std::string& device) {
  std::string name = device.substr(std::string("/dev/").size());
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  return TestLockDirectory() + "/LCK.." + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TenColumns(long pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10ld\n", pid);
  return text;
}

std::string ProgramName(long pid) {
  std::string name = ReadFile("/proc/" + std::to_string(pid) + "/comm");
  return name.substr(0, name.find('\n'));
}

bool FrameDrawn(const ScreenGrid& screen) { return screen.At(21, 1).ch == "╚"; }

// While the screen program runs its lock names it; a run of commands on the
// port is refused with its name and PID; quitting or a signal takes the lock away.
TEST(PortLockE2e, TheScreenProgramsLockRefusesTheNextAndGoesWithIt) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "ended by Ctrl-C" : "quit");
    TmuxSession session({.jobControl = true});
    ASSERT_TRUE(session.WaitUntil(FrameDrawn)) << session.Stderr();
    const std::optional<int> pid = session.ProgramPid();
    ASSERT_TRUE(pid.has_value());
    const std::string lock = LockPath(session.PortPath());
    EXPECT_EQ(ReadFile(lock), TenColumns(*pid));

    const ProgramRunResult run = RunProgram({.arguments = {"-s", "usb", session.PortPath()}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ft757cat: cannot open serial port " + session.PortPath() +
                           ": Device or resource busy\n"
                           "the port is in use by ft757cat (PID " + std::to_string(*pid) + "), whose lock is " +
                           lock + "\nft757cat: not sent: 00 00 00 01 0c 0d  MODE USB\n");
    EXPECT_EQ(ReadFile(lock), TenColumns(*pid));

    if (bySignal) {
      session.SendKeys({"C-c"});
    } else {
      session.SendKeys({"Escape"});
      session.SendKeys({"Escape"});
    }
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.CaptureText();
    EXPECT_EQ(*status, bySignal ? 130 : 0) << session.Stderr();
    EXPECT_FALSE(std::filesystem::exists(lock));
    EXPECT_TRUE(session.PortBytes().empty());
  }
}

// Another program's lock, whatever holds it, and one whose PID has gone.
TEST(PortLockE2e, ALiveLockRefusesThePortAndAStaleOneIsReplaced) {
  PtyPort port;
  const std::string lock = LockPath(port.SlavePath());
  const pid_t holder = fork();
  if (holder == 0) {
    pause();
    _exit(0);
  }
  std::ofstream(lock) << TenColumns(holder);
  const ProgramRunResult refused = RunProgram({.arguments = {"-s", "usb", port.SlavePath()}});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "ft757cat: cannot open serial port " + port.SlavePath() +
                             ": Device or resource busy\n"
                             "the port is in use by " + ProgramName(holder) + " (PID " + std::to_string(holder) +
                             "), whose lock is " + lock + "\nft757cat: not sent: 00 00 00 01 0c 0d  MODE USB\n");
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(port.Received().empty());
  EXPECT_EQ(ReadFile(lock), TenColumns(holder));

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  const ProgramRunResult replaced = RunProgram({.arguments = {"-s", "usb", port.SlavePath()}});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.err, "");
  EXPECT_FALSE(std::filesystem::exists(lock));
}

TEST(PortLockE2e, WithoutAWritableLockFolderThePortIsUsedAndNothingSaid) {
  PtyPort port;
  const ProgramRunResult run = RunProgram(
      {.arguments = {"-s", "usb", port.SlavePath()},
       .environment = {{"FT757_LOCK_DIR", TestLockDirectory() + "/no-such-folder"}}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "00 00 00 01 0c 0d  MODE USB\n");
}

}  // namespace
}  // namespace ft757::e2e
