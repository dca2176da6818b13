/*
 * Echoes standard input byte by byte, each after a sleep, with a terminal first switched to raw
 * mode.
 */
#include "delayed_echo.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ft757::bench {

int RunDelayedEcho(int delayMs) {
  termios modes{};
  if (tcgetattr(0, &modes) == 0) {
    cfmakeraw(&modes);
    tcsetattr(0, TCSANOW, &modes);
  }
  char byte = 0;
  while (read(0, &byte, 1) == 1) {
    // With no descriptors to watch, poll is purely a millisecond sleep.
    poll(nullptr, 0, delayMs);
    if (write(1, &byte, 1) != 1) return 1;
  }
  return 0;
}

}  // namespace ft757::bench
