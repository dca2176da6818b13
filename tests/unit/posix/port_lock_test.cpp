// The port's lock file as serial programs share it: its name and form, taken
// atomically, a stale one replaced, a live one of another program refusing
// the port with its holder, and none at all where the folder cannot be written.

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/posix/port_lock.h"
#include "platform/posix/posix_serial_line.h"

namespace ft757::platform::posix {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string OwnName() { return ReadFile("/proc/self/comm").substr(0, ReadFile("/proc/self/comm").find('\n')); }

// A PID that no process has: a child's, once it has been reaped.
long GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class PortLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/ft757-locks-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    device_ = ttyname(slave_);
    lockPath_ = folder_ + "/" + LockFileName(device_);
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
    fs::remove_all(folder_);
  }

  std::string folder_;
  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  std::string lockPath_;
};

TEST(PortLockName, IsThePathAfterDevWithEachSlashAsAnUnderscore) {
  EXPECT_EQ(LockFileName("/dev/ttyUSB0"), "LCK..ttyUSB0");
  EXPECT_EQ(LockFileName("/dev/pts/3"), "LCK..pts_3");
  EXPECT_EQ(LockFileName("/dev/null"), "LCK..null");
  // By the device a link points to, as other programs name it.
  const std::string link = "/tmp/ft757-lock-link-" + std::to_string(getpid());
  ASSERT_EQ(symlink("/dev/null", link.c_str()), 0);
  EXPECT_EQ(LockFileName(link), "LCK..null");
  unlink(link.c_str());
  // Outside /dev no other program would look for it.
  EXPECT_EQ(LockFileName("/tmp/ft757-no-such-port"), "");
  EXPECT_EQ(LockFileName("/dev/"), "");
}

TEST(PortLockText, IsThePidInTenColumnsAndReadsBackInEveryForm) {
  EXPECT_EQ(LockFileText(4242), "      4242\n");
  EXPECT_EQ(LockFileText(1234567890), "1234567890\n");
  const int binary = 4242;
  const struct {
    std::string text;
    std::optional<long long> pid;
  } cases[] = {
      {"      4242\n", 4242}, {"4242\n", 4242}, {"4242", 4242}, {"  17 minicom\n", 17},
      {std::string(reinterpret_cast<const char*>(&binary), sizeof binary), 4242},
      {"         0\n", 0}, {"        -5\n", -5},
      // Past the largest PID, however long: never wrapped back into range.
      {"4294967296\n", 2147483648LL}, {"21474836470\n", 2147483648LL}, {"99999999999999999999999\n", 2147483648LL},
      {"", std::nullopt},  {"\n", std::nullopt}, {"junk\n", std::nullopt}, {"-\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LockFilePid(c.text), c.pid) << ::testing::PrintToString(c.text);
}

TEST(PortLockText, APidIsInRangeFromOneTo2To31Less1) {
  const struct {
    long long pid;
    bool inRange;
  } cases[] = {{1, true}, {4242, true}, {2147483647, true}, {0, false}, {-1, false}, {2147483648LL, false},
               {4294967296LL, false}};
  for (const auto& c : cases) EXPECT_EQ(PidInRange(c.pid), c.inRange) << c.pid;
}

TEST(PortHolderText, NamesTheProgramItsPidAndItsLock) {
  EXPECT_EQ(HolderText({4242, "minicom", "/run/lock/LCK..ttyUSB0"}),
            "minicom (PID 4242), whose lock is /run/lock/LCK..ttyUSB0");
  EXPECT_EQ(HolderText({4242, "", ""}), "PID 4242");
  EXPECT_EQ(HolderText({0, "", ""}), "another program");
  EXPECT_EQ(HolderText({0, "", "/run/lock/LCK..ttyS0"}), "another program, whose lock is /run/lock/LCK..ttyS0");
}

TEST_F(PortLockTest, IsTakenWithOurPidAndRemovedWhenLetGo) {
  {
    PortLock lock;
    EXPECT_EQ(lock.Take(folder_, device_), std::nullopt);
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
    // Nothing of the making is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  }
  EXPECT_FALSE(fs::exists(lockPath_));
}

// The lock is made under a name of our own first; whatever stands there is
// not written through (a link to someone's file in a folder all may write to).
TEST_F(PortLockTest, WhatStandsUnderTheNameItIsMadeUnderIsNotWrittenThrough) {
  const std::string victim = folder_ + "/victim";
  WriteFile(victim, "keep");
  ASSERT_EQ(symlink(victim.c_str(), (folder_ + "/LTMP." + std::to_string(getpid())).c_str()), 0);
  PortLock lock;
  EXPECT_EQ(lock.Take(folder_, device_), std::nullopt);
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(ReadFile(victim), "keep");
  EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ + "/LTMP." + std::to_string(getpid()))));
}

TEST_F(PortLockTest, AStaleLockIsReplaced) {
  for (const std::string& stale : {LockFileText(GonePid()), std::string("\n")}) {
    SCOPED_TRACE(::testing::PrintToString(stale));
    WriteFile(lockPath_, stale);
    // A lock that says nothing is stale only once it is old.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    fs::last_write_time(lockPath_, old);
    PortLock lock;
    EXPECT_EQ(lock.Take(folder_, device_), std::nullopt);
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
  }
}

// 2^32 would be 0 as a pid_t, and kill(0, 0) asks after our own process
// group, which is always there: such a lock was taken as alive for ever.
// Even a fresh one is stale: no process can have its PID.
TEST_F(PortLockTest, ALockWithAPidNoProcessCanHaveIsStaleAtOnce) {
  for (const std::string& stale : {std::string("4294967296\n"), std::string("2147483648\n"),
                                   std::string("         0\n"), std::string("        -1\n")}) {
    SCOPED_TRACE(::testing::PrintToString(stale));
    WriteFile(lockPath_, stale);
    EXPECT_FALSE(FindPortHolder(folder_, device_).has_value());
    PortLock lock;
    EXPECT_EQ(lock.Take(folder_, device_), std::nullopt);
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
  }
}

TEST_F(PortLockTest, ALiveLockOfAnotherProgramRefusesThePortAndStays) {
  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  WriteFile(lockPath_, LockFileText(child));
  PortLock lock;
  const std::optional<PortHolder> holder = lock.Take(folder_, device_);
  ASSERT_TRUE(holder.has_value());
  EXPECT_EQ(holder->pid, child);
  EXPECT_EQ(holder->program, OwnName());  // the child runs this very program
  EXPECT_EQ(holder->lockFile, lockPath_);
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(ReadFile(lockPath_), LockFileText(child));

  // The port is refused, naming the holder; the lock is left alone.
  std::string error;
  EXPECT_EQ(OpenSerialLine(device_, error, {}, folder_), nullptr);
  EXPECT_NE(error.find("Device or resource busy\nthe port is in use by " + OwnName() + " (PID " +
                       std::to_string(child) + "), whose lock is " + lockPath_),
            std::string::npos)
      << error;
  EXPECT_EQ(ReadFile(lockPath_), LockFileText(child));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Its holder gone, the lock is stale.
  EXPECT_NE(OpenSerialLine(device_, error, {}, folder_), nullptr) << error;
}

// A fresh lock that says nothing readable may be being written right now.
TEST_F(PortLockTest, AFreshLockThatSaysNothingIsRespected) {
  WriteFile(lockPath_, "");
  PortLock lock;
  const std::optional<PortHolder> holder = lock.Take(folder_, device_);
  ASSERT_TRUE(holder.has_value());
  EXPECT_EQ(HolderText(*holder), "another program, whose lock is " + lockPath_);
}

TEST_F(PortLockTest, WithoutAWritableFolderThePortGoesWithoutALock) {
  const std::string missing = folder_ + "/no-such-folder";
  PortLock lock;
  EXPECT_EQ(lock.Take(missing, device_), std::nullopt);
  EXPECT_FALSE(lock.Held());
  std::string error;
  auto line = OpenSerialLine(device_, error, {}, missing);
  ASSERT_NE(line, nullptr) << error;
  EXPECT_TRUE(line->Write(std::vector<std::uint8_t>{0x00, 0x0D}).Ok());
}

// The line keeps its lock while it lives, even when a failed write drops its
// descriptor, and gives it up when it goes.
TEST_F(PortLockTest, TheLineHoldsTheLockForItsLifetime) {
  std::string error;
  auto line = OpenSerialLine(device_, error, {}, folder_);
  ASSERT_NE(line, nullptr) << error;
  EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
  // A second line of the same program is kept out by the flock, and leaves
  // the first one's lock alone.
  EXPECT_EQ(OpenSerialLine(device_, error, {}, folder_), nullptr);
  EXPECT_NE(error.find("in use by another program"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
  line.reset();
  EXPECT_FALSE(fs::exists(lockPath_));
}

// A link that points at another device when the port comes back (an adapter
// plugged in again under a new name) moves the lock to that device's name.
TEST_F(PortLockTest, APortThatComesBackAsAnotherDeviceTakesThatDevicesLock) {
  const std::string link = folder_ + "/port";
  ASSERT_EQ(symlink(device_.c_str(), link.c_str()), 0);
  std::string error;
  auto line = OpenSerialLine(link, error, {}, folder_);
  ASSERT_NE(line, nullptr) << error;
  const std::uint8_t block[] = {0, 0, 0, 1, 0x0C, 0x0D};
  ASSERT_TRUE(line->Write(block).Ok());
  // Pulled out: the write fails, and the port is still ours meanwhile.
  close(master_);
  master_ = -1;
  EXPECT_FALSE(line->Write(block).Ok());
  EXPECT_EQ(ReadFile(lockPath_), LockFileText(getpid()));
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const std::string again = folder_ + "/" + LockFileName(ttyname(slave));
  ASSERT_NE(again, lockPath_);
  ASSERT_EQ(unlink(link.c_str()), 0);
  ASSERT_EQ(symlink(ttyname(slave), link.c_str()), 0);
  EXPECT_TRUE(line->Write(block).Ok());
  EXPECT_EQ(ReadFile(again), LockFileText(getpid()));
  EXPECT_FALSE(fs::exists(lockPath_));
  line.reset();
  EXPECT_FALSE(fs::exists(again));
  close(master);
  close(slave);
}

// Without a lock file the holder is found by its flock in the kernel's list.
TEST_F(PortLockTest, TheBusyMessageNamesTheHolderOfTheFlock) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(device_.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    pause();
    _exit(0);
  }
  for (int i = 0; i < 200 && !FindPortHolder(folder_, device_); ++i) usleep(10000);
  const std::optional<PortHolder> holder = FindPortHolder(folder_, device_);
  ASSERT_TRUE(holder.has_value());
  EXPECT_EQ(HolderText(*holder), OwnName() + " (PID " + std::to_string(child) + ")");
  std::string error;
  EXPECT_EQ(OpenSerialLine(device_, error, {}, folder_), nullptr);
  EXPECT_NE(error.find("the port is in use by " + HolderText(*holder)), std::string::npos) << error;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace ft757::platform::posix
