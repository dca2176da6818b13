/*
 * Supplies the baselines the program's timings are set against: what a terminal round trip, a
 * sleep and a loopback socket cost with almost no work behind them. The first functions start a
 * child behind a pseudo-terminal and hand it over once the wait for it returns. The two loops at
 * the end are what child processes run, and measure nothing themselves.
 */
#include "floors.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/loopback.h"

namespace ft757::bench {

std::unique_ptr<ProgramInPty> PseudoTerminalFloor() {
  // Raw mode without echo leaves cat as the only source of the reply; the terminal's own echo
  // would answer before cat had run.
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
    // Without descriptors poll is a plain sleep. Bytes are taken singly, so with a delay of 25 two
    // waiting keys return after about 25 and 50 ms.
    poll(nullptr, 0, delayMs);
    if (write(1, &byte, 1) != 1) return 1;
  }
  return 0;
}

int RunLineAnswerer(int port) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in address = support::LoopbackAddress(port);
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 16) != 0) return 1;
  const int epoll = epoll_create1(EPOLL_CLOEXEC);
  epoll_event listening{EPOLLIN, {.fd = listener}};
  epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &listening);
  char buffer[4096];
  for (;;) {
    epoll_event ready{};
    if (epoll_wait(epoll, &ready, 1, -1) != 1) continue;
    if (ready.data.fd == listener) {
      const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      epoll_event reading{EPOLLIN, {.fd = client}};
      if (client >= 0) epoll_ctl(epoll, EPOLL_CTL_ADD, client, &reading);
      continue;
    }
    const ssize_t got = recv(ready.data.fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
      close(ready.data.fd);
      continue;
    }
    std::string answers;
    // Only newlines count: "f\nm\n" in one read gets "0\n0\n", and a line split over two reads is
    // answered once, when its end arrives.
    for (ssize_t k = 0; k < got; ++k) {
      if (buffer[k] == '\n') answers += "0\n";
    }
    send(ready.data.fd, answers.data(), answers.size(), MSG_NOSIGNAL);
  }
}

}  // namespace ft757::bench
