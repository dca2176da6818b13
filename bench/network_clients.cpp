/*
 * Talks to a line-based server over loopback TCP, either one request at a time or as a steady poll
 * from a background thread. Each client gathers answers in its own buffer and hands them out by
 * line count. A crowd is built, started and stopped, and only then is its fault text read. Poll
 * sets such a run between two readings of the server's CPU use and scales the difference to a
 * cost.
 */
#include "network_clients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "figures.h"
#include "support/loopback.h"

namespace ft757::bench {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

}  // namespace

const std::vector<PollRequest>& LinePolls() {
  static const std::vector<PollRequest> polls = {{"f\n", 1}, {"m\n", 2}, {"v\n", 1}, {"s\n", 2}};
  return polls;
}

// Binding to port 0 makes the kernel choose a port, which getsockname then reports. The socket is
// closed again so that the program started next can bind it.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) Fail("socket");
  sockaddr_in address = support::LoopbackAddress(0);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    Fail("bind a free port");
  }
  close(fd);
  return ntohs(address.sin_port);
}

NetworkClient::NetworkClient(int port) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    // Each try takes a new socket, because POSIX leaves the state of one whose connect failed
    // unspecified.
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) Fail("socket");
    const sockaddr_in address = support::LoopbackAddress(port);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    close(fd_);
    fd_ = -1;
    if (std::chrono::steady_clock::now() > end) Fail("connect to the program's port " + std::to_string(port));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const int on = 1;
  // Keeps a small request from being held back until earlier data is acknowledged, which would
  // show up in the timings.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

NetworkClient::~NetworkClient() {
  if (fd_ >= 0) close(fd_);
}

void NetworkClient::Send(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size()) {
    // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error here instead of a SIGPIPE that would end the benchmark.
    const ssize_t n = send(fd_, line.data() + at, line.size() - at, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("send a request");
    at += static_cast<std::size_t>(n);
  }
}

std::string NetworkClient::Receive(int lines) {
  const auto Count = [&] {
    int count = 0;
    for (char ch : pending_) count += ch == '\n';
    return count;
  };
  while (Count() < lines) {
    pollfd ready{fd_, POLLIN, 0};
    // The 10 s apply to each wait for more data, not to the whole answer.
    if (poll(&ready, 1, 10'000) == 0) throw std::runtime_error("no answer from the program within 10 s");
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("receive an answer");
    if (n == 0) throw std::runtime_error("the program closed the connection");
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t end = 0;
  // With "0\nUSB\n2400\n" pending and two lines wanted, end goes from 0 to 2 to 6: "0\nUSB\n" is
  // returned and "2400\n" stays for the next call.
  for (int k = 0; k < lines; ++k) end = pending_.find('\n', end) + 1;
  std::string answer = pending_.substr(0, end);
  pending_.erase(0, end);
  return answer;
}

PollingCrowd::PollingCrowd(int port, int clients, double perSecond, bool lines, std::vector<PollRequest> polls)
    : polls_(std::move(polls)), spacing_(static_cast<long long>(1e9 / (perSecond * clients))), lines_(lines) {
  for (int k = 0; k < clients; ++k) clients_.push_back(std::make_unique<NetworkClient>(port));
}

void PollingCrowd::Start() {
  thread_ = std::thread([this] { Run(); });
}

PollingCrowd::~PollingCrowd() { Stop(); }

void PollingCrowd::Stop() {
  // The flag is looked at between requests, so the join waits out a sleep or answer in progress.
  // The joinable test lets the destructor call this again.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void PollingCrowd::Run() {
  auto next = std::chrono::steady_clock::now();
  std::size_t turn = 0;
  try {
    while (!stop_) {
      std::this_thread::sleep_until(next);
      // Counted from the schedule, not from the answer, so after a slow answer the overdue
      // requests follow without sleeping.
      next += spacing_;
      // The poll changes once all clients have had a turn: with 2 clients and 4 polls, turns 0 and
      // 1 send the first, 2 and 3 the second, and turn 8 the first again.
      const PollRequest& poll = polls_[(turn / clients_.size()) % polls_.size()];
      clients_[turn % clients_.size()]->Ask(poll.request, lines_ ? poll.lines : 1);
      ++answered_;
      ++turn;
    }
  } catch (const std::exception& failure) {
    // An exception leaving the thread would terminate the process, so its text is kept for the
    // owner.
    fault_ = failure.what();
  }
}

void ExpectAnswer(const std::string& what, const std::string& got, const std::string& wanted) {
  if (got != wanted) throw std::runtime_error(what + " was answered [" + got + "], not [" + wanted + "]");
}

PollCost Poll(int port, const ProcessWatch& server, double seconds, double perSecond, bool lines,
              std::vector<PollRequest> polls) {
  PollingCrowd poller(port, 1, perSecond, lines, std::move(polls));
  const CpuUse before = server.Cpu();
  poller.Start();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  poller.Stop();
  const CpuUse after = server.Cpu();
  if (!poller.Fault().empty()) throw std::runtime_error("the polling client: " + poller.Fault());
  // Nanoseconds become milliseconds, then are scaled to a minute: 7.5 ms of CPU in 10 s gives 45
  // ms per minute.
  return {static_cast<double>(after.runNanoseconds - before.runNanoseconds) / 1e6 * 60.0 / seconds,
          static_cast<double>(after.wakeups - before.wakeups) / seconds, poller.Answered()};
}

std::string PollText(const PollCost& cost, double seconds) {
  return Fixed(cost.cpuMsPerMinute, 2) + " ms per minute (" + std::to_string(cost.requests) + " requests in " +
         Fixed(seconds, 1) + " s, " + Fixed(cost.wakeupsPerSecond, 1) + " wake-ups a second)";
}

}  // namespace ft757::bench
