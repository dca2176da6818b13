#include "floors.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace ft757::bench {

std::unique_ptr<ProgramInPty> PseudoTerminalFloor() {
  auto cat = std::make_unique<ProgramInPty>("/bin/sh", std::vector<std::string>{"-c", "stty raw -echo && exec cat"});
  cat->AwaitKeyWait();
  return cat;
}

Spread FloorBackToBack(int keys) {
  const std::unique_ptr<ProgramInPty> cat = PseudoTerminalFloor();
  std::vector<double> times;
  for (int k = 0; k < keys; ++k) times.push_back(cat->Press("x").screenUs);
  return SpreadOf(times);
}

std::unique_ptr<ProgramInPty> DelayedEchoFloor(int delayMs) {
  auto echo = std::make_unique<ProgramInPty>(
      "/proc/self/exe", std::vector<std::string>{kDelayedEchoOption, std::to_string(delayMs)});
  echo->AwaitKeyWait();
  return echo;
}

int RunDelayedEcho(int delayMs) {
  termios modes{};
  if (tcgetattr(0, &modes) == 0) {
    cfmakeraw(&modes);
    tcsetattr(0, TCSANOW, &modes);
  }
  char byte = 0;
  while (read(0, &byte, 1) == 1) {
    poll(nullptr, 0, delayMs);
    if (write(1, &byte, 1) != 1) return 1;
  }
  return 0;
}

}  // namespace ft757::bench
