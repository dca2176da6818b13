#include "platform/posix/posix_serial_line.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/paced_write.h"
#include "platform/backend/whole_blocks.h"
#include "platform/escaped_text.h"
#include "platform/posix/ending_signal_numbers.h"

namespace ft757::platform::posix {
namespace {

constexpr speed_t kSpeed = B4800;

int Baud(speed_t speed) {
  struct Entry {
    speed_t code;
    int baud;
  };
  static constexpr Entry kTable[] = {
      {B0, 0},         {B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},
      {B150, 150},     {B200, 200},     {B300, 300},     {B600, 600},     {B1200, 1200},
      {B1800, 1800},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},   {B19200, 19200},
      {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400},
  };
  for (const Entry& entry : kTable) {
    if (entry.code == speed) return entry.baud;
  }
  return -1;
}

std::string SpeedText(speed_t speed) {
  const int baud = Baud(speed);
  return baud >= 0 ? std::to_string(baud) : "an unusual speed";
}

std::string Reason(int error) { return std::strerror(error); }

DeviceOwner OwnerOf(const std::string& device) {
  DeviceOwner owner;
  struct stat info {};
  if (stat(device.c_str(), &info) != 0) return owner;
  owner.groupIsRoot = info.st_gid == 0;
  owner.groupMayUse = (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
  if (const group* entry = getgrgid(info.st_gid)) owner.group = entry->gr_name;
  return owner;
}

// Every step of the set-up that fails leaves the descriptor to this guard.
// The exclusive claim is given up with it once it is ours, and only then: a
// port refused because another program holds it keeps that program's claim.
struct FdGuard {
  int fd;
  bool claimed = false;
  ~FdGuard() {
    if (fd < 0) return;
    if (claimed) ioctl(fd, TIOCNXCL);
    close(fd);
  }
  int Release() { return std::exchange(fd, -1); }
};

bool SameCharacterDevice(const struct stat& a, const struct stat& b) {
  return S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
}

// The terminal the program runs in: the device behind standard input, output
// or error, or the controlling terminal by its own name, /dev/tty. Taken as
// the port it would be left at 4800 baud, raw and exclusive under the shell.
bool IsOwnTerminal(const struct stat& port) {
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat info {};
    if (isatty(fd) && fstat(fd, &info) == 0 && SameCharacterDevice(port, info)) return true;
  }
  struct stat controlling {};
  return stat("/dev/tty", &controlling) == 0 && SameCharacterDevice(port, controlling);
}

// /dev/ptmx hands out a fresh pseudo-terminal master on every open, whose
// other side nobody has open: everything written to it is lost.
bool IsPseudoTerminalMaster(int fd) {
  char slave[64];
  return ptsname_r(fd, slave, sizeof slave) == 0;
}

// The device's name in a message: a line break or other control character in
// it would break the message's lines apart, or reach the terminal.
std::string Shown(const std::string& device) { return EscapeControls(device); }

std::string Failure(const std::string& device, const std::string& what, int error) {
  return "cannot " + what + " serial port " + Shown(device) + ": " + Reason(error);
}

}  // namespace

termios LineSettings(const termios& current) {
  termios t = current;
  cfmakeraw(&t);
  cfsetispeed(&t, kSpeed);
  cfsetospeed(&t, kSpeed);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS);
  t.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // Raw output: a CR or LF byte inside a command goes out as it is.
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // Nothing is read; these only keep a stray read from spinning.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

std::string SettingsMismatch(const termios& actual) {
  std::vector<std::string> wrong;
  auto need = [&](bool holds, const std::string& what) {
    if (!holds) wrong.push_back(what);
  };
  auto set = [](tcflag_t flags, tcflag_t bit) { return (flags & bit) == bit; };
  auto clear = [](tcflag_t flags, tcflag_t bit) { return (flags & bit) == 0; };

  const speed_t in = cfgetispeed(&actual);
  const speed_t out = cfgetospeed(&actual);
  if (in == out) {
    need(out == kSpeed, "speed " + SpeedText(out) + " instead of 4800");
  } else {
    need(in == kSpeed, "input speed " + SpeedText(in) + " instead of 4800");
    need(out == kSpeed, "output speed " + SpeedText(out) + " instead of 4800");
  }
  need((actual.c_cflag & CSIZE) == CS8, "not 8 data bits");
  need(set(actual.c_cflag, CSTOPB), "not 2 stop bits");
  need(clear(actual.c_cflag, PARENB), "parity on");
  need(set(actual.c_cflag, CLOCAL), "modem lines not ignored (CLOCAL off)");
  need(set(actual.c_cflag, CREAD), "receiver off (CREAD off)");
  need(clear(actual.c_cflag, CRTSCTS), "hardware flow control on");
  need(clear(actual.c_iflag, IXON | IXOFF | IXANY), "software flow control on");
  need(clear(actual.c_oflag, OPOST), "output processing on");
  need(clear(actual.c_lflag, ECHO), "echo on");
  need(clear(actual.c_lflag, ICANON | ISIG | IEXTEN), "line editing on");

  std::string text;
  for (const std::string& what : wrong) {
    if (!text.empty()) text += ", ";
    text += what;
  }
  return text;
}

std::string OpenFailureMessage(const std::string& device, int error, const DeviceOwner& owner,
                               const std::string& holder) {
  std::string message = Failure(device, "open", error);
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      // Usually an adapter that is not plugged in, or came back under another name.
      return message + "\nis the adapter plugged in? ft757cat --list-ports lists the serial ports there are";
    case EACCES:
    case EPERM:
      if (!owner.group.empty() && !owner.groupIsRoot && owner.groupMayUse) {
        return message + "\nthe device belongs to the group " + owner.group +
               "; join it with `sudo usermod -aG " + owner.group +
               " $USER`, then log in again";
      }
      return message + "\nonly its owner may use the device; check its permissions with `ls -l " +
             Shown(device) + "`";
    case EBUSY:
      return message + "\nthe port is in use by " + (holder.empty() ? "another program" : holder);
    case ENOTTY:
      return message + "\nit is not a serial device; name one: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0";
    default:
      return message;
  }
}

std::string UnclaimedExclusiveMessage(const std::string& device) {
  // The claim is a flag of the terminal and lasts while anyone has it open,
  // so a program killed while another kept the device open leaves it behind.
  return Failure(device, "open", EBUSY) +
         "\nthe port is claimed for one program alone, but no program holding it can be found: a program that ended "
         "while another kept the device open leaves it so; `fuser -v " +
         Shown(device) + "` shows who has it open, and the claim clears once they all close it (or the adapter is "
                         "unplugged and plugged in again)";
}

namespace {

// The outcome of opening and setting up the port: a descriptor, or an errno
// value with the operator's message and the reason alone.
struct PortOpening {
  int fd = -1;
  int error = 0;
  std::string message;
  std::string reason;
};

PortOpening Refused(int error, std::string message) { return {-1, error, std::move(message), Reason(error)}; }

// A device that is a terminal but cannot be the radio's line.
PortOpening NotTheRadio(const std::string& device, const std::string& why, const std::string& hint) {
  PortOpening refused = Refused(EINVAL, "cannot use " + Shown(device) + " as the serial port: " + why + "\n" + hint);
  refused.reason = why;
  return refused;
}

// Checked before the port is touched, so that a refused one keeps its settings.
std::optional<PortOpening> RefuseWhatIsNoRadioLine(int fd, const std::string& device) {
  struct stat port {};
  if (fstat(fd, &port) != 0) return std::nullopt;
  if (IsOwnTerminal(port)) {
    return NotTheRadio(device, "it is the terminal ft757cat runs in",
                       "name the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0");
  }
  if (IsPseudoTerminalMaster(fd)) {
    return NotTheRadio(device, "it opens a new pseudo-terminal that nobody reads",
                       "name the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0, or the "
                       "line that ft757sim prints");
  }
  return std::nullopt;
}

// The message for a port that another program holds, naming it when it can.
// `claimed`: the open itself was refused, which for a terminal is another's
// exclusive claim (TIOCEXCL).
PortOpening Busy(const std::string& device, const std::string& lockDirectory, bool claimed = false) {
  const std::optional<PortHolder> holder = FindPortHolder(lockDirectory, device);
  if (!holder && claimed) return Refused(EBUSY, UnclaimedExclusiveMessage(device));
  return Refused(EBUSY, OpenFailureMessage(device, EBUSY, {}, holder ? Shown(HolderText(*holder)) : ""));
}

// Opens the port; `lock` is the port's lock file, taken here when it is not
// held yet.
PortOpening OpenPort(const std::string& device, const std::string& lockDirectory, PortLock& lock) {
  // Non-blocking, so that neither the open (a port waiting for carrier) nor a
  // write (a line that takes nothing) can hang the program.
  FdGuard port{open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)};
  if (port.fd < 0) {
    const int code = errno;
    if (code == EBUSY) return Busy(device, lockDirectory, true);
    return Refused(code, OpenFailureMessage(device, code, OwnerOf(device)));
  }
  if (std::optional<PortOpening> refused = RefuseWhatIsNoRadioLine(port.fd, device)) return std::move(*refused);
  if (const std::optional<PortHolder> holder = lock.Take(lockDirectory, device)) {
    return Refused(EBUSY, OpenFailureMessage(device, EBUSY, {}, Shown(HolderText(*holder))));
  }
  // A lock held elsewhere reads better as "busy" than as "try again".
  if (flock(port.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Busy(device, lockDirectory);
    const int code = errno;
    return Refused(code, OpenFailureMessage(device, code, {}));
  }
  if (ioctl(port.fd, TIOCEXCL) != 0) {
    const int code = errno;
    if (code == EBUSY) return Busy(device, lockDirectory);
    return Refused(code, OpenFailureMessage(device, code, {}));
  }
  port.claimed = true;
  termios current{};
  if (tcgetattr(port.fd, &current) != 0) {
    const int code = errno;
    return Refused(code, OpenFailureMessage(device, code, {}));
  }
  const termios wanted = LineSettings(current);
  if (tcsetattr(port.fd, TCSANOW, &wanted) != 0) {
    const int code = errno;
    return Refused(code, Failure(device, "set up", code));
  }
  termios actual{};
  if (tcgetattr(port.fd, &actual) != 0) {
    const int code = errno;
    return Refused(code, Failure(device, "read back the settings of", code));
  }
  if (const std::string wrong = SettingsMismatch(actual); !wrong.empty()) {
    PortOpening refused = Refused(EINVAL, "serial port " + Shown(device) + " did not take the line settings: " + wrong +
                                              "\nthe line needs 4800 baud, 8 data bits, no parity, 2 stop bits, "
                                              "no flow control");
    refused.reason = "the port did not take the line settings: " + wrong;
    return refused;
  }
  // A device without modem lines, such as a pseudo-terminal, refuses this.
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (ioctl(port.fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL) {
    const int code = errno;
    return Refused(code, Failure(device, "raise DTR and RTS on", code));
  }
  return {port.Release(), 0, {}, {}};
}

// The signals that end or stop the program wait while one block is written.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    AddEndingSignals(held);
    sigaddset(&held, SIGTSTP);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

using SteadyClock = std::chrono::steady_clock;

SerialWriteResult WriteFailure(int error, std::size_t sent) { return {error, Reason(error), sent}; }

int MillisecondsLeft(SteadyClock::time_point deadline) {
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count());
}

// Writes the whole block on the non-blocking descriptor, waiting for room as
// long as the deadline allows.
SerialWriteResult WriteBefore(int fd, std::span<const std::uint8_t> bytes, SteadyClock::time_point deadline) {
  std::size_t done = 0;
  bool hungUp = false;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return WriteFailure(errno, done);
    // No room: a line that was reported gone and still takes nothing is dead.
    if (hungUp) return WriteFailure(EIO, done);
    const int left = MillisecondsLeft(deadline);
    if (left <= 0) return WriteFailure(ETIMEDOUT, done);
    pollfd wanted{fd, POLLOUT, 0};
    const int ready = poll(&wanted, 1, left);
    if (ready < 0 && errno != EINTR) return WriteFailure(errno, done);
    if (ready > 0 && (wanted.revents & POLLNVAL)) return WriteFailure(EBADF, done);
    if (ready > 0 && (wanted.revents & (POLLERR | POLLHUP)) && !(wanted.revents & POLLOUT)) hungUp = true;
  }
  return {0, {}, done};
}

// The descriptor as a port to pace bytes on.
class PacedDescriptor final : public backend::PacedPort {
 public:
  explicit PacedDescriptor(int fd) : fd_(fd) {}

  bool DrainedBefore(Deadline deadline) override {
    for (;;) {
      int queued = 0;
      if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return true;
      if (MillisecondsLeft(deadline) <= 0) return false;
      // About half a character's time at 4800 baud.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  SerialWriteResult WriteByte(std::uint8_t byte, Deadline deadline) override {
    return WriteBefore(fd_, std::span<const std::uint8_t>(&byte, 1), deadline);
  }
  SerialWriteResult TimedOut(std::size_t sent, std::size_t) override { return WriteFailure(ETIMEDOUT, sent); }

 private:
  int fd_;
};

}  // namespace

PosixSerialLine::PosixSerialLine(int fd, std::string device, SerialSettings settings, PortLock lock,
                                 std::string lockDirectory)
    : fd_(fd),
      device_(std::move(device)),
      settings_(settings),
      lock_(std::move(lock)),
      lockDirectory_(std::move(lockDirectory)) {}

PosixSerialLine::~PosixSerialLine() {
  if (fd_ < 0) return;
  // The claim is a flag of the terminal, not of our descriptor: left set, it
  // would keep the next program out of a port that someone else holds open
  // (a pseudo-terminal of a bridge). Closing releases the lock.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
}

SerialWriteResult PosixSerialLine::Write(std::span<const std::uint8_t> bytes) {
  const SignalsHeld held;
  if (fd_ < 0) {
    // The device may be back (plugged in again) since the last failure.
    PortOpening opening = OpenPort(device_, lockDirectory_, lock_);
    if (opening.fd < 0) return {opening.error, opening.reason, 0};
    fd_ = opening.fd;
  }
  // The rest of a block cut before goes first: only whole blocks reach the radio.
  const SerialWriteResult result = backend::WriteWholeBlocks(
      owed_, bytes, [this](std::span<const std::uint8_t> block) { return WriteBlock(block); });
  if (!result.Ok()) Drop();
  return result;
}

SerialWriteResult PosixSerialLine::WriteBlock(std::span<const std::uint8_t> bytes) {
  if (settings_.byteDelayMs > 0) {
    PacedDescriptor paced(fd_);
    return backend::WritePaced(paced, bytes, settings_.byteDelayMs, kWriteTimeoutMs);
  }
  return WriteBefore(fd_, bytes, SteadyClock::now() + std::chrono::milliseconds(kWriteTimeoutMs));
}

void PosixSerialLine::Drop() {
  // No flush: it would throw away earlier blocks still queued, which were
  // reported as sent. Of this block only what the port never took is lost.
  // Our own exclusive claim must not keep our next open out.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
}

std::unique_ptr<PosixSerialLine> OpenSerialLine(const std::string& device, std::string& error,
                                                const SerialSettings& settings, const std::string& lockDirectory) {
  PortLock lock;
  PortOpening opening = OpenPort(device, lockDirectory, lock);
  if (opening.fd < 0) {
    error = std::move(opening.message);
    return nullptr;
  }
  return std::make_unique<PosixSerialLine>(opening.fd, device, settings, std::move(lock), lockDirectory);
}

}  // namespace ft757::platform::posix
