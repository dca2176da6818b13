#include "platform/posix/posix_kept_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace ft757::platform::posix {
namespace {

bool Fail(std::string& error, const std::string& temporary) {
  error = std::strerror(errno);
  unlink(temporary.c_str());
  return false;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool PosixKeptFiles::Replace(const std::string& path, std::string_view contents, std::string& error) {
  if (!MakeFolderOf(path, error)) return false;
  // Beside it, on the same file system, so that the rename is one step.
  const std::string temporary = path + ".new";
  // A leftover of a run that stopped halfway is written over.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, temporary);
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = n < 0 ? errno : EIO;
      close(fd);
      errno = code;
      return Fail(error, temporary);
    }
    done += static_cast<std::size_t>(n);
  }
  // On the disk before the name points at it: a power cut leaves the old
  // file or the new one.
  if (fsync(fd) != 0) {
    const int code = errno;
    close(fd);
    errno = code;
    return Fail(error, temporary);
  }
  if (close(fd) != 0) return Fail(error, temporary);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return Fail(error, temporary);
  // The rename itself is made durable with its folder.
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace ft757::platform::posix
