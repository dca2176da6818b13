/*
 * Opens the terminal at a path, reads its termios settings once and lists each departure from the
 * raw 4800 baud line the tests expect, so that one failure message names every wrong setting.
 */
#include "line_settings.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace ft757::e2e {

std::string LineSettingsWrong(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the terminal from
  // becoming the test's controlling one.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "cannot open " + path;
  termios line{};
  const bool read = tcgetattr(fd, &line) == 0;
  close(fd);
  if (!read) return "cannot read the settings of " + path;
  std::string wrong;
  auto need = [&](bool holds, const char* what) {
    if (!holds) wrong += std::string(wrong.empty() ? "" : ", ") + what;
  };
  need(cfgetospeed(&line) == B4800 && cfgetispeed(&line) == B4800, "not 4800 baud");
  need((line.c_cflag & CSIZE) == CS8, "not 8 data bits");
  need((line.c_cflag & CSTOPB) != 0, "not 2 stop bits");
  need((line.c_cflag & PARENB) == 0, "parity on");
  need((line.c_cflag & CRTSCTS) == 0, "hardware flow control on");
  need((line.c_iflag & (IXON | IXOFF | IXANY)) == 0, "software flow control on");
  need((line.c_oflag & OPOST) == 0, "output processing on");
  need((line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0, "not raw");
  return wrong;
}

}  // namespace ft757::e2e
