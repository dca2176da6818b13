#include "platform/posix/posix_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ft757::platform::posix {
namespace {

class PosixAppendFile : public AppendFile {
 public:
  explicit PosixAppendFile(int fd) : fd_(fd) {}
  ~PosixAppendFile() override { close(fd_); }
  PosixAppendFile(const PosixAppendFile&) = delete;
  PosixAppendFile& operator=(const PosixAppendFile&) = delete;

  // A pipe that is full takes nothing (EAGAIN) and one whose reader has gone
  // says EPIPE: either is a failure now, never a wait. After a line cut off
  // halfway the file takes nothing more, so that no line is glued to a piece.
  bool AppendLine(std::string_view line) override {
    if (cut_) return false;
    const std::string text = std::string(line) + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd_, text.data() + done, text.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        cut_ = done > 0;
        return false;
      }
    }
    return true;
  }

 private:
  int fd_;
  bool cut_ = false;
};

}  // namespace

std::unique_ptr<AppendFile> OpenPosixAppendFile(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int code = errno;
    struct stat info {};
    const bool pipe = code == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    error = pipe ? "it is a pipe that nobody reads" : std::strerror(code);
    return nullptr;
  }
  return std::make_unique<PosixAppendFile>(fd);
}

bool SamePosixFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
  if (S_ISCHR(first.st_mode) && S_ISCHR(second.st_mode)) return first.st_rdev == second.st_rdev;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace ft757::platform::posix
