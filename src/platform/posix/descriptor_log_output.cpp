#include "platform/posix/descriptor_log_output.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace ft757::platform::posix {
namespace {

// A descriptor of its own onto the same pipe or terminal (Linux).
int OpenAnew(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

DescriptorLogOutput::DescriptorLogOutput(asio::io_context& io, int fd) : fd_(fd), room_(io) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    failed_ = true;
    return;
  }
  if (S_ISSOCK(status.st_mode)) {
    way_ = Way::kSocket;
  } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
    const int own = OpenAnew(fd);
    if (own >= 0) {
      fd_ = own;
      way_ = Way::kOwnDescriptor;
    } else {
      way_ = Way::kNonBlockingWhileWritten;
    }
  }
  if (way_ == Way::kAsItStands) return;
  room_.assign(fd_);
  // Only waited on through Asio, which would switch a shared descriptor to
  // non-blocking before its first wait unless told it is already; its mode
  // is put back.
  const int flags = fcntl(fd_, F_GETFL);
  asio::error_code ignored;
  room_.non_blocking(true, ignored);
  if (flags >= 0 && way_ != Way::kOwnDescriptor) fcntl(fd_, F_SETFL, flags);
}

DescriptorLogOutput::~DescriptorLogOutput() {
  if (!room_.is_open()) return;
  asio::error_code ignored;
  room_.cancel(ignored);
  // Ours is closed with it; the shared one is borrowed.
  if (way_ == Way::kOwnDescriptor) {
    room_.close(ignored);
  } else {
    room_.release();
  }
}

long DescriptorLogOutput::WriteOnce(std::string_view bytes) {
  switch (way_) {
    case Way::kSocket:
      return send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    case Way::kNonBlockingWhileWritten: {
      const int flags = fcntl(fd_, F_GETFL);
      if (flags >= 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
      const long written = write(fd_, bytes.data(), bytes.size());
      const int error = errno;
      if (flags >= 0) fcntl(fd_, F_SETFL, flags);
      errno = error;
      return written;
    }
    case Way::kOwnDescriptor:
    case Way::kAsItStands:
      break;
  }
  return write(fd_, bytes.data(), bytes.size());
}

std::size_t DescriptorLogOutput::Write(std::string_view bytes) {
  std::size_t taken = 0;
  while (!failed_ && taken < bytes.size()) {
    const long written = WriteOnce(bytes.substr(taken));
    if (written >= 0) {
      taken += static_cast<std::size_t>(written);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return taken;
    } else if (errno != EINTR) {
      // A reader gone, a terminal hung up: nothing will take these lines.
      failed_ = true;
    }
  }
  return bytes.size();
}

void DescriptorLogOutput::AwaitRoom(std::function<void()> ready) {
  ready_ = std::move(ready);
  if (!ready_ || waiting_ || !room_.is_open()) return;
  waiting_ = true;
  room_.async_wait(asio::posix::stream_descriptor::wait_write, [this](const asio::error_code& error) {
    // Cancelled only as the output goes.
    if (error == asio::error::operation_aborted) return;
    waiting_ = false;
    std::function<void()> ready;
    std::swap(ready, ready_);
    if (ready) ready();
  });
}

}  // namespace ft757::platform::posix
