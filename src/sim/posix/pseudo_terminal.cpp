/*
 * Builds the pseudo-terminal pair that stands in for the radio's serial port, and takes it down
 * again. OpenSimLine comes first and fills the SimLine; LinkSimLine then needs its path, and
 * ResetAfterWriter its slave handle. A step that fails returns false with a message and leaves the
 * descriptors opened so far in the SimLine, so CloseSimLine has to follow a failure too.
 */
#include "sim/posix/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ft757::sim {
namespace {

std::string Failed(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The -1 marks the descriptor as gone, so closing a half-opened line or closing twice does no
// harm.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

bool SetRadioPortSettings(int fd, std::string& error) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    error = Failed("cannot read the line settings", errno);
    return false;
  }
  // Raw mode turns off echo, line editing and the translation of line ends, so a 0x0D passes
  // through as 0x0D.
  cfmakeraw(&t);
  cfsetispeed(&t, B4800);
  cfsetospeed(&t, B4800);
  // CSIZE is a mask over all the size bits and must be cleared before CS8 is put in.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS);
  t.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    error = Failed("cannot set the line up", errno);
    return false;
  }
  return true;
}

bool OpenSimLine(SimLine& line, std::string& error) {
  line.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (line.master < 0) {
    error = Failed("cannot open a pseudo-terminal", errno);
    return false;
  }
  char name[128];
  if (grantpt(line.master) != 0 || unlockpt(line.master) != 0 || ptsname_r(line.master, name, sizeof name) != 0) {
    error = Failed("cannot set up the pseudo-terminal", errno);
    return false;
  }
  line.path = name;
  // Holding the slave open ourselves keeps its settings between writers and
  // spares the master the hang-up that follows every writer's close.
  line.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (line.slave < 0) {
    error = Failed("cannot open " + line.path, errno);
    return false;
  }
  if (!SetRadioPortSettings(line.slave, error)) return false;
  // The reading loop in main.cpp goes on until read fails; on a blocking master it would hang
  // after the last byte. The old flags are read first so that they are kept.
  const int flags = fcntl(line.master, F_GETFL);
  if (flags < 0 || fcntl(line.master, F_SETFL, flags | O_NONBLOCK) != 0) {
    error = Failed("cannot set up the pseudo-terminal", errno);
    return false;
  }
  // Our own open above came before the watch, so it is not counted.
  line.watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // IN_CLOSE covers closes of writable and of read-only handles, so each counted open finds its
  // close.
  if (line.watch < 0 || inotify_add_watch(line.watch, name, IN_OPEN | IN_CLOSE) < 0) {
    error = Failed("cannot watch " + line.path, errno);
    return false;
  }
  return true;
}

void ResetAfterWriter(SimLine& line) {
  std::string ignored;
  SetRadioPortSettings(line.slave, ignored);
  // Our own slave handle keeps the terminal alive, so an exclusive mark set by a writer would
  // outlast it and make the next open fail with EBUSY.
  ioctl(line.slave, TIOCNXCL);
}

bool LinkSimLine(SimLine& line, const std::string& linkPath, std::string& error) {
  struct stat info {};
  // lstat looks at the link itself, so a link whose target is gone still counts as one and may be
  // replaced.
  if (lstat(linkPath.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
    error = linkPath + " exists and is not a symbolic link; not replacing it";
    return false;
  }
  // Made beside it and renamed over it, so the path never points elsewhere.
  const std::string fresh = linkPath + ".ft757sim-" + std::to_string(getpid());
  // A leftover of the same name would make symlink fail with EEXIST.
  unlink(fresh.c_str());
  if (symlink(line.path.c_str(), fresh.c_str()) != 0) {
    error = Failed("cannot make the link " + linkPath, errno);
    return false;
  }
  if (rename(fresh.c_str(), linkPath.c_str()) != 0) {
    error = Failed("cannot make the link " + linkPath, errno);
    unlink(fresh.c_str());
    return false;
  }
  // Set only once the link is in place, so CloseSimLine does not touch a path that was refused.
  line.linkPath = linkPath;
  return true;
}

void CloseSimLine(SimLine& line) {
  if (!line.linkPath.empty()) {
    char target[256];
    // readlink adds no terminating zero, hence the length. The link goes only if it still names
    // our device, as another simulator may have taken the path over.
    const ssize_t n = readlink(line.linkPath.c_str(), target, sizeof target - 1);
    if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == line.path) unlink(line.linkPath.c_str());
    line.linkPath.clear();
  }
  CloseFd(line.watch);
  CloseFd(line.slave);
  CloseFd(line.master);
}

}  // namespace ft757::sim
