/*
 * Owns one pipe2 pair whose read end reports the end of the data only when no copy of the write
 * end is left open, so CloseWriteEnd has to come before ReadToEnd.
 */
#include "support/pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ft757::support {

Pipe::Pipe() {
  if (pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
}

Pipe::~Pipe() {
  CloseWriteEnd();
  close(ends_[0]);
}

void Pipe::CloseWriteEnd() {
  if (ends_[1] >= 0) close(ends_[1]);
  // The -1 makes a later call, such as the destructor's, do nothing.
  ends_[1] = -1;
}

bool Pipe::ReadSome(std::string& text) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(ends_[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0 || errno != EINTR) return false;
  }
}

std::string Pipe::ReadToEnd() {
  std::string text;
  while (ReadSome(text)) {
  }
  return text;
}

}  // namespace ft757::support
