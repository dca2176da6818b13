#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/posix_serial_line.h"
#include "support/pty_pair.h"

namespace ft757 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Whether the terminal behind `fd` lets only root open it again (TIOCEXCL).
bool HeldExclusively(int fd) {
  int exclusive = 0;
  EXPECT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0) << std::strerror(errno);
  return exclusive != 0;
}

// A pseudo-terminal whose slave stands in for the serial port. The test keeps
// a slave descriptor of its own, opened before the port is, so that it can read
// the settings back even after the port has claimed the line exclusively.
class PtyTest : public ::testing::Test {
 protected:
  // Every byte that reaches the master within the time allowed, up to `count`.
  Bytes ReadFromMaster(std::size_t count, int timeoutMs = 2000) {
    Bytes got;
    while (got.size() < count) {
      pollfd p{pty_.Master(), POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) break;
      std::uint8_t buffer[4096];
      const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

  support::PtyPair pty_;
};

TEST_F(PtyTest, OpensWithTheLineSettings) {
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;
  EXPECT_EQ(line->Device(), pty_.SlavePath());

  termios t{};
  ASSERT_EQ(tcgetattr(pty_.Slave(), &t), 0);
  EXPECT_EQ(cfgetispeed(&t), B4800);
  EXPECT_EQ(cfgetospeed(&t), B4800);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u) << "2 stop bits";
  EXPECT_EQ(t.c_cflag & PARENB, 0u) << "no parity";
  EXPECT_NE(t.c_cflag & CLOCAL, 0u) << "modem lines ignored";
  EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << "no hardware flow control";
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u) << "no software flow control";
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << "raw output";
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON), 0u) << "no echo back to the radio";
  EXPECT_TRUE(SettingsMismatch(t).empty()) << SettingsMismatch(t);

  // The port writes without blocking on a descriptor of its own; other
  // descriptors of the line keep their mode.
  EXPECT_EQ(fcntl(pty_.Slave(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(PtyTest, WritesEveryByteUnchanged) {
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;

  // CR, LF, NUL and the top bit: nothing is translated, dropped or added.
  const Bytes command = {0x00, 0x0A, 0x0D, 0x0A, 0xFF, 0x0D, 0x0D, 0x11, 0x13, 0x03};
  const SerialWriteResult result = line->Write(command);
  EXPECT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(ReadFromMaster(command.size() + 1, 300), command);
}

TEST_F(PtyTest, WritesABlockLargerThanThePortBuffer) {
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;

  Bytes block(200000);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7);
  Bytes got;
  std::thread reader([&] { got = ReadFromMaster(block.size()); });
  const SerialWriteResult result = line->Write(block);
  reader.join();
  EXPECT_TRUE(result.Ok()) << result.reason;
  EXPECT_TRUE(got == block) << "got " << got.size() << " of " << block.size() << " bytes";
}

TEST_F(PtyTest, AWriteThatFailsReportsTheSystemsReason) {
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;
  pty_.CloseMaster();  // the far end hangs up

  const SerialWriteResult result = line->Write(Bytes{0x00, 0x0D});
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error, EIO);
  EXPECT_EQ(result.reason, std::strerror(EIO));
}

TEST_F(PtyTest, ASecondOpenIsRefusedWhileTheFirstHoldsThePort) {
  std::string error;
  auto first = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(first, nullptr) << error;

  std::string secondError;
  EXPECT_EQ(OpenSerialLine(pty_.SlavePath(), secondError), nullptr);
  EXPECT_NE(secondError.find(pty_.SlavePath()), std::string::npos) << secondError;
  EXPECT_NE(secondError.find("in use by another program"), std::string::npos) << secondError;
  // The one refused leaves the first one's claim alone.
  EXPECT_TRUE(HeldExclusively(pty_.Slave()));

  EXPECT_TRUE(first->Write(Bytes{0x01, 0x0D}).Ok());
  EXPECT_EQ(ReadFromMaster(3, 300), (Bytes{0x01, 0x0D}));

  // Closing the first releases the port.
  first.reset();
  EXPECT_NE(OpenSerialLine(pty_.SlavePath(), error), nullptr) << error;
}

// The claim is a flag of the terminal that outlives our descriptor while
// someone else holds the line open (here the test's own slave descriptor);
// left set, a later program of an ordinary user would be refused.
TEST_F(PtyTest, ClosingTheLineGivesUpItsExclusiveClaim) {
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;
  EXPECT_TRUE(HeldExclusively(pty_.Slave()));
  ASSERT_TRUE(line->Write(Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}).Ok());
  line.reset();
  EXPECT_FALSE(HeldExclusively(pty_.Slave()));
}

// A terminal that is no radio line is refused before anything of it is
// changed: the program's own terminal (behind standard input, output or
// error) and /dev/ptmx, which makes a new pseudo-terminal that nobody reads.
TEST_F(PtyTest, RefusesItsOwnTerminalAndThePseudoTerminalMultiplexer) {
  termios before{};
  ASSERT_EQ(tcgetattr(pty_.Slave(), &before), 0);
  struct Case {
    int standardFd;  // the pseudo-terminal stands in for it; -1: none
    std::string device;
    std::string says;
  };
  const Case cases[] = {
      {0, pty_.SlavePath(), "cannot use " + pty_.SlavePath() + " as the serial port: it is the terminal ft757cat runs in"},
      {1, pty_.SlavePath(), "it is the terminal ft757cat runs in"},
      {2, pty_.SlavePath(), "it is the terminal ft757cat runs in"},
      {-1, "/dev/ptmx", "cannot use /dev/ptmx as the serial port: it opens a new pseudo-terminal that nobody reads"},
  };
  for (const Case& c : cases) {
    std::string error;
    bool refused = false;
    {
      // Standard output and error are back before anything is reported.
      std::fflush(nullptr);
      const int saved = c.standardFd >= 0 ? dup(c.standardFd) : -1;
      if (c.standardFd >= 0) dup2(pty_.Slave(), c.standardFd);
      refused = OpenSerialLine(c.device, error) == nullptr;
      if (c.standardFd >= 0) {
        dup2(saved, c.standardFd);
        close(saved);
      }
    }
    EXPECT_TRUE(refused) << c.device << " as fd " << c.standardFd;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("\nname the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0"),
              std::string::npos)
        << error;
    termios after{};
    ASSERT_EQ(tcgetattr(pty_.Slave(), &after), 0);
    EXPECT_EQ(SettingsMismatch(after), SettingsMismatch(before)) << "fd " << c.standardFd;
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    EXPECT_FALSE(HeldExclusively(pty_.Slave())) << "fd " << c.standardFd;
  }
  // The same terminal on none of the three is a port like any other.
  std::string error;
  EXPECT_NE(OpenSerialLine(pty_.SlavePath(), error), nullptr) << error;
}

// The signals that end or stop the program, which a write holds back.
bool SignalsHeldBack() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGINT) || sigismember(&mask, SIGTERM) || sigismember(&mask, SIGHUP) ||
         sigismember(&mask, SIGTSTP);
}

std::atomic<std::int64_t> hangUpSeenAtNs{0};
void NoteHangUp(int) {
  hangUpSeenAtNs = std::chrono::steady_clock::now().time_since_epoch().count();
}

// A hang-up signal sent to this thread `after` from now, and noted when the
// thread takes it; the handler before is put back at the end.
class HangUpLater {
 public:
  explicit HangUpLater(std::chrono::milliseconds after) {
    struct sigaction noting {};
    noting.sa_handler = NoteHangUp;
    sigaction(SIGHUP, &noting, &before_);
    hangUpSeenAtNs = 0;
    const pthread_t target = pthread_self();
    sender_ = std::thread([target, after] {
      std::this_thread::sleep_for(after);
      pthread_kill(target, SIGHUP);
    });
  }
  ~HangUpLater() {
    if (sender_.joinable()) sender_.join();
    sigaction(SIGHUP, &before_, nullptr);
  }
  HangUpLater(const HangUpLater&) = delete;
  HangUpLater& operator=(const HangUpLater&) = delete;

  // Once the signal is sent: when it was taken, if it was.
  std::optional<std::chrono::steady_clock::time_point> SeenAt() {
    sender_.join();
    if (hangUpSeenAtNs.load() == 0) return std::nullopt;
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(hangUpSeenAtNs.load()));
  }

 private:
  struct sigaction before_ {};
  std::thread sender_;
};

// A line that takes nothing: the block is given up after two seconds, whole,
// and a hang-up signal that came meanwhile is held until the write is over.
TEST_F(PtyTest, AWriteTheLineDoesNotTakeTimesOutAndHoldsSignalsBack) {
  using namespace std::chrono;
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0) << std::strerror(errno);

  HangUpLater hangUp(300ms);
  ASSERT_FALSE(SignalsHeldBack());
  const auto start = steady_clock::now();
  const SerialWriteResult result = line->Write(Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D});
  const auto took = steady_clock::now() - start;
  const auto seenAt = hangUp.SeenAt();

  EXPECT_EQ(result.error, ETIMEDOUT) << result.reason;
  EXPECT_EQ(result.reason, std::strerror(ETIMEDOUT));
  EXPECT_GE(took, 1900ms);
  EXPECT_LT(took, 2800ms);
  EXPECT_FALSE(line->IsOpen());
  EXPECT_FALSE(HeldExclusively(pty_.Slave()));
  EXPECT_FALSE(SignalsHeldBack());
  ASSERT_TRUE(seenAt.has_value()) << "the signal was lost";
  const auto seenAfter = *seenAt - start;
  EXPECT_GE(seenAfter, 1900ms) << "the signal came in during the write";

  // Once the line takes bytes again, the next block goes out whole, and
  // nothing of the one given up.
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
  EXPECT_TRUE(line->Write(Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}).Ok());
  EXPECT_EQ(ReadFromMaster(7, 100), (Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}));
}

// With a byte delay every byte goes alone and the next waits for the pause:
// the six bytes of one block reach the far end spread over at least five
// pauses. Without one the block goes in one write, so the far end reads it
// in one piece.
TEST_F(PtyTest, AByteDelayPacesTheBlockAndNoneKeepsItInOneWrite) {
  using namespace std::chrono;
  const Bytes block{0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};
  for (const int delayMs : {0, 40}) {
    SCOPED_TRACE("byte delay " + std::to_string(delayMs));
    std::string error;
    auto line = OpenSerialLine(pty_.SlavePath(), error, SerialSettings{delayMs});
    ASSERT_NE(line, nullptr) << error;

    struct Arrival {
      steady_clock::time_point at;
      std::size_t bytes;
    };
    std::vector<Arrival> arrivals;
    Bytes got;
    std::thread reader([&] {
      while (got.size() < block.size()) {
        pollfd p{pty_.Master(), POLLIN, 0};
        if (poll(&p, 1, 3000) <= 0) break;
        std::uint8_t buffer[64];
        const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
        if (n <= 0) break;
        arrivals.push_back({steady_clock::now(), static_cast<std::size_t>(n)});
        got.insert(got.end(), buffer, buffer + n);
      }
    });
    const auto start = steady_clock::now();
    const SerialWriteResult result = line->Write(block);
    const auto took = steady_clock::now() - start;
    reader.join();

    EXPECT_TRUE(result.Ok()) << result.reason;
    EXPECT_EQ(result.sent, block.size());
    EXPECT_EQ(got, block);
    ASSERT_FALSE(arrivals.empty());
    if (delayMs == 0) {
      EXPECT_EQ(arrivals.size(), 1u) << "the block came in pieces";
    } else {
      EXPECT_GT(arrivals.size(), 1u) << "the block came in one piece";
      // The reader may wake a little late for the first byte.
      EXPECT_GE(arrivals.back().at - arrivals.front().at, milliseconds(5 * delayMs - 10));
      EXPECT_GE(took, milliseconds(6 * delayMs)) << "the pause follows the last byte too";
    }
  }
}

// A paced block takes long enough for a signal to come in the middle: it is
// held until the whole block is out.
TEST_F(PtyTest, APacedBlockIsNotCutByASignal) {
  using namespace std::chrono;
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error, SerialSettings{60});
  ASSERT_NE(line, nullptr) << error;
  HangUpLater hangUp(100ms);
  const Bytes block{0x00, 0x00, 0x00, 0x01, 0x01, 0x0D};
  const auto start = steady_clock::now();
  const SerialWriteResult result = line->Write(block);
  const auto seenAt = hangUp.SeenAt();

  EXPECT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(ReadFromMaster(block.size() + 1, 300), block);
  ASSERT_TRUE(seenAt.has_value()) << "the signal was lost";
  // Not before the last pause has begun.
  EXPECT_GE(*seenAt - start, 5 * 60ms)
      << "the signal came in during the block";
}

// The far end reads nothing at all, or far slower than the line is written,
// until a block is given up at the deadline. Every block reported as sent
// still arrives whole and in order, then what the given-up block said it
// sent, and nothing else; the next block goes out after them.
TEST_F(PtyTest, AtTheDeadlineNothingReportedAsSentIsThrownAway) {
  for (const bool readsSlowly : {false, true}) {
    SCOPED_TRACE(readsSlowly ? "a reader that reads slowly" : "a reader that never reads");
    std::string error;
    auto line = OpenSerialLine(pty_.SlavePath(), error);
    ASSERT_NE(line, nullptr) << error;

    Bytes slowlyRead;
    std::atomic<bool> writing = true;
    std::thread reader;
    if (readsSlowly) {
      reader = std::thread([&] {
        while (writing) {
          std::uint8_t buffer[16];
          const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
          if (n > 0) slowlyRead.insert(slowlyRead.end(), buffer, buffer + n);
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
      });
    }
    Bytes expected;
    SerialWriteResult failed;
    // A kernel that frees room for the slow reader often enough takes every
    // block; the test then stops writing after a while and checks the same.
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    for (int i = 0; i < 1000000 && failed.Ok() && std::chrono::steady_clock::now() < stopAt; ++i) {
      const Bytes block{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                        static_cast<std::uint8_t>(i >> 16), 0x00, 0x0A, 0x0D};
      const SerialWriteResult result = line->Write(block);
      const std::size_t went = result.Ok() ? block.size() : result.sent;
      expected.insert(expected.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(went));
      if (!result.Ok()) failed = result;
    }
    writing = false;
    if (reader.joinable()) reader.join();
    if (!readsSlowly || !failed.Ok()) {
      ASSERT_EQ(failed.error, ETIMEDOUT) << failed.reason;
    }
    EXPECT_LT(failed.sent, 6u);

    const Bytes next{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D};
    Bytes got = slowlyRead;
    std::thread drain([&] {
      const Bytes rest = ReadFromMaster(expected.size() + next.size() - slowlyRead.size(), 2000);
      got.insert(got.end(), rest.begin(), rest.end());
    });
    const SerialWriteResult after = line->Write(next);
    drain.join();
    EXPECT_TRUE(after.Ok()) << after.reason;
    expected.insert(expected.end(), next.begin(), next.end());
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the bytes differ from the first block on";
    EXPECT_TRUE(ReadFromMaster(1, 100).empty());
  }
}

// A pseudo-terminal behind a name of our own, like an adapter's device node:
// pulling it out takes the device away, plugging it in puts a new one there.
class PluggablePort {
 public:
  PluggablePort() {
    char directoryTemplate[] = "/tmp/ft757-port-XXXXXX";
    if (mkdtemp(directoryTemplate) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = directoryTemplate;
    path_ = directory_ + "/ttyUSB0";
  }
  ~PluggablePort() {
    Pull();
    unlink(path_.c_str());
    rmdir(directory_.c_str());
  }
  PluggablePort(const PluggablePort&) = delete;
  PluggablePort& operator=(const PluggablePort&) = delete;

  // No descriptor of the slave is held here: the program's is the only one.
  bool Plug() {
    try {
      pty_ = std::make_unique<support::PtyPair>(support::PtyOptions{.holdSlave = false});
    } catch (const std::runtime_error&) {
      return false;
    }
    unlink(path_.c_str());
    return symlink(pty_->SlavePath().c_str(), path_.c_str()) == 0;
  }
  // The name goes with the device: left behind, it would point at a number
  // that the next pseudo-terminal opened anywhere on the machine may get.
  void Pull() {
    pty_.reset();
    unlink(path_.c_str());
  }

  const std::string& Path() const { return path_; }
  int Master() const { return pty_->Master(); }
  Bytes Read(std::size_t count) {
    Bytes got;
    while (got.size() < count) {
      if (!pty_->WaitReadable(100)) break;
      std::uint8_t buffer[256];
      const ssize_t n = read(pty_->Master(), buffer, sizeof buffer);
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

 private:
  std::string directory_;
  std::string path_;
  std::unique_ptr<support::PtyPair> pty_;
};

TEST(PosixSerialLine, OpensTheDeviceAgainOnceItIsBack) {
  PluggablePort port;
  ASSERT_TRUE(port.Plug()) << std::strerror(errno);
  std::string error;
  auto line = OpenSerialLine(port.Path(), error);
  ASSERT_NE(line, nullptr) << error;
  const Bytes usb{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D};
  ASSERT_TRUE(line->Write(usb).Ok());
  EXPECT_EQ(port.Read(7), usb);

  port.Pull();
  const SerialWriteResult pulled = line->Write(usb);
  EXPECT_EQ(pulled.error, EIO) << pulled.reason;
  EXPECT_FALSE(line->IsOpen());
  // Still out: the write fails with the reason the device could not be opened.
  const SerialWriteResult stillOut = line->Write(usb);
  EXPECT_EQ(stillOut.error, ENOENT) << stillOut.reason;
  EXPECT_EQ(stillOut.reason, std::strerror(ENOENT));

  ASSERT_TRUE(port.Plug()) << std::strerror(errno);
  const Bytes lsb{0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D};
  const SerialWriteResult back = line->Write(lsb);
  EXPECT_TRUE(back.Ok()) << back.reason;
  EXPECT_EQ(port.Read(7), lsb);
  EXPECT_TRUE(line->IsOpen());
  EXPECT_EQ(line->Device(), port.Path());

  // Opened again with the line settings, and held exclusively again.
  termios t{};
  ASSERT_EQ(tcgetattr(port.Master(), &t), 0);
  EXPECT_EQ(SettingsMismatch(t), "");
  std::string secondError;
  EXPECT_EQ(OpenSerialLine(port.Path(), secondError), nullptr);
  EXPECT_NE(secondError.find("in use by another program"), std::string::npos) << secondError;
}

TEST(OpenSerialLine, RefusesWhatIsNoSerialPort) {
  char fileTemplate[] = "/tmp/ft757-not-a-port-XXXXXX";
  const int fd = mkstemp(fileTemplate);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string regularFile = fileTemplate;

  struct Case {
    std::string device;
    std::string hint;
  };
  const Case cases[] = {
      {"/dev/ft757-no-such-port", "name the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0"},
      {"/tmp/ft757-no-such-dir/ttyUSB0", "name the serial device"},
      {regularFile, "not a serial device"},
      {"/dev/null", "not a serial device"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(OpenSerialLine(c.device, error), nullptr) << c.device;
    EXPECT_NE(error.find(c.device), std::string::npos) << c.device << ": " << error;
    EXPECT_NE(error.find(c.hint), std::string::npos) << c.device << ": " << error;
    // One line with the device and the reason, one line of advice.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  }
  unlink(fileTemplate);
}

TEST(OpenFailureMessage, GivesTheSystemsReasonAndAFittingHint) {
  const DeviceOwner dialout{"dialout", false, true};
  const DeviceOwner rootOnly{"root", true, false};
  const DeviceOwner groupWithoutAccess{"uucp", false, false};
  const DeviceOwner unknown;
  struct Case {
    int error;
    DeviceOwner owner;
    std::string hint;  // empty: no second line
  };
  const Case cases[] = {
      {ENOENT, unknown,
       "name the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0; ft757cat --list-ports lists the "
       "ports there are"},
      {ENODEV, unknown, "name the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0"},
      {ENXIO, unknown, "name the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0"},
      {EACCES, dialout,
       "the device belongs to the group dialout; join it with "
       "`sudo usermod -aG dialout $USER`, then log in again"},
      {EPERM, dialout, "`sudo usermod -aG dialout $USER`"},
      {EACCES, rootOnly, "check its permissions with `ls -l /dev/ttyS1`"},
      {EACCES, groupWithoutAccess, "check its permissions"},
      {EACCES, unknown, "check its permissions"},
      {EBUSY, unknown, "the port is in use by another program"},
      {ENOTTY, unknown, "not a serial device"},
      {EIO, unknown, ""},
  };
  for (const Case& c : cases) {
    const std::string message = OpenFailureMessage("/dev/ttyS1", c.error, c.owner);
    const std::string firstLine =
        std::string("cannot open serial port /dev/ttyS1: ") + std::strerror(c.error);
    EXPECT_EQ(message.substr(0, message.find('\n')), firstLine) << std::strerror(c.error);
    if (c.hint.empty()) {
      EXPECT_EQ(message, firstLine);
    } else {
      EXPECT_NE(message.find('\n'), std::string::npos) << message;
      EXPECT_NE(message.find(c.hint), std::string::npos) << std::strerror(c.error) << ": " << message;
    }
  }
}

// Each setting that a driver might not take is named in the complaint.
TEST(SettingsMismatch, NamesEverySettingThePortDidNotTake) {
  termios base{};
  const termios good = LineSettings(base);
  EXPECT_EQ(SettingsMismatch(good), "");

  struct Case {
    const char* change;
    std::function<void(termios&)> apply;
    std::string named;
  };
  const Case cases[] = {
      {"9600 baud", [](termios& t) { cfsetspeed(&t, B9600); }, "speed 9600 instead of 4800"},
      {"7 bits", [](termios& t) { t.c_cflag = (t.c_cflag & ~CSIZE) | CS7; }, "not 8 data bits"},
      {"1 stop bit", [](termios& t) { t.c_cflag &= ~CSTOPB; }, "not 2 stop bits"},
      {"parity", [](termios& t) { t.c_cflag |= PARENB; }, "parity on"},
      {"CLOCAL off", [](termios& t) { t.c_cflag &= ~CLOCAL; }, "modem lines not ignored (CLOCAL off)"},
      {"CREAD off", [](termios& t) { t.c_cflag &= ~CREAD; }, "receiver off (CREAD off)"},
      {"RTS/CTS", [](termios& t) { t.c_cflag |= CRTSCTS; }, "hardware flow control on"},
      {"XON/XOFF", [](termios& t) { t.c_iflag |= IXON; }, "software flow control on"},
      {"IXANY", [](termios& t) { t.c_iflag |= IXANY; }, "software flow control on"},
      {"OPOST", [](termios& t) { t.c_oflag |= OPOST; }, "output processing on"},
      {"echo", [](termios& t) { t.c_lflag |= ECHO; }, "echo on"},
      {"canonical", [](termios& t) { t.c_lflag |= ICANON; }, "line editing on"},
  };
  for (const Case& c : cases) {
    termios t = good;
    c.apply(t);
    EXPECT_EQ(SettingsMismatch(t), c.named) << c.change;
  }

  termios both = good;
  cfsetspeed(&both, B9600);
  both.c_cflag |= PARENB;
  EXPECT_EQ(SettingsMismatch(both), "speed 9600 instead of 4800, parity on");
}

// Whatever the port was left in by an earlier program, the settings come out the same.
TEST(LineSettings, OverridesWhatThePortHadBefore) {
  termios cooked{};
  cfsetispeed(&cooked, B9600);
  cfsetospeed(&cooked, B9600);
  cooked.c_cflag = B9600 | CS7 | PARENB | PARODD | CRTSCTS | HUPCL;
  cooked.c_iflag = IXON | IXOFF | IXANY | ICRNL | INLCR;
  cooked.c_oflag = OPOST | ONLCR | OCRNL;
  cooked.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
  cooked.c_cc[VMIN] = 0;
  cooked.c_cc[VTIME] = 50;

  const termios t = LineSettings(cooked);
  EXPECT_EQ(SettingsMismatch(t), "");
  EXPECT_EQ(t.c_cc[VMIN], 1);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace ft757
