// The POSIX serial line on a pseudo-terminal: the line settings, the bytes
// unchanged, the port held exclusively, what is refused as no radio line,
// and the device opened again once it is back.

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/posix/posix_serial_line.h"
#include "serial_line_fixture.h"
#include "support/pty_pair.h"

namespace ft757::platform::posix {
namespace {

using testing::Bytes;
using testing::HeldExclusively;
using testing::PtyTest;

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

// A claim left on the line by a program that is gone, while the test's own
// descriptor keeps the device open: nobody can be named, and the message says
// what that means. Root is not held back by the claim, so the open is tried
// as nobody then.
TEST_F(PtyTest, AClaimThatNobodyHoldsIsSaidSoWithHowToClearIt) {
  ASSERT_EQ(ioctl(pty_.Slave(), TIOCEXCL), 0);
  if (getuid() == 0) {
    ASSERT_EQ(fchmod(pty_.Slave(), 0666), 0);
  }
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string error;
    const auto line = OpenSerialLine(pty_.SlavePath(), error, {}, "/nonexistent-lock-folder");
    const ssize_t written = write(pipeFds[1], error.data(), error.size());
    _exit(line == nullptr && written == static_cast<ssize_t>(error.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string error;
  char buffer[1024];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ": " << error;
  EXPECT_EQ(error, UnclaimedExclusiveMessage(pty_.SlavePath()));
  EXPECT_EQ(error.substr(0, error.find('\n')),
            "cannot open serial port " + pty_.SlavePath() + ": " + std::strerror(EBUSY));
  EXPECT_NE(error.find("\nthe port is claimed for one program alone, but no program holding it can be found"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("`fuser -v " + pty_.SlavePath() + "`"), std::string::npos) << error;
  EXPECT_EQ(error.find("in use by another program"), std::string::npos) << error;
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
      {"/dev/ft757-no-such-port", "is the adapter plugged in? ft757cat --list-ports"},
      {"/tmp/ft757-no-such-dir/ttyUSB0", "is the adapter plugged in?"},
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
      {ENOENT, unknown, "is the adapter plugged in? ft757cat --list-ports lists the serial ports there are"},
      {ENODEV, unknown, "is the adapter plugged in? ft757cat --list-ports"},
      {ENXIO, unknown, "is the adapter plugged in? ft757cat --list-ports"},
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
    // The hint does not give back the command just typed.
    if (c.error == ENOENT) {
      EXPECT_EQ(message.find("ft757cat /dev/"), std::string::npos) << message;
    }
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
}  // namespace ft757::platform::posix
