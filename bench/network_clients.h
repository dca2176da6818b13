#pragma once
// Clients of the program's network control port for the benchmark: one that
// asks and times the answer, and a crowd that polls at a steady rate on a
// thread of its own while the benchmark types keys.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "proc_stats.h"

namespace ft757::bench {

// A port on the loopback interface that nothing listens on just now.
int FreeLoopbackPort();

class NetworkClient {
 public:
  // Connects to 127.0.0.1:port, waiting up to 5 s for the program to listen;
  // throws std::runtime_error when it cannot.
  explicit NetworkClient(int port);
  ~NetworkClient();
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  void Send(const std::string& line);
  // Reads until `lines` whole lines of answer have come and gives them.
  std::string Receive(int lines);
  std::string Ask(const std::string& line, int lines) {
    Send(line);
    return Receive(lines);
  }

 private:
  int fd_ = -1;
  std::string pending_;
};

// A request a client polls with, and the lines of its answer.
struct PollRequest {
  std::string request;
  int lines = 1;
};
// What a digital-mode program asks of the line protocol again and again:
// f, m, v and s.
const std::vector<PollRequest>& LinePolls();

// `clients` clients, each asking `perSecond` requests a second (`polls` in
// turn, f, m, v and s unless given), spread evenly over the second, from
// Start() until it stops. `lines` false: each answer taken as one line, for
// the floor.
class PollingCrowd {
 public:
  PollingCrowd(int port, int clients, double perSecond, bool lines = true,
               std::vector<PollRequest> polls = LinePolls());
  void Start();
  ~PollingCrowd();
  PollingCrowd(const PollingCrowd&) = delete;
  PollingCrowd& operator=(const PollingCrowd&) = delete;

  // Ends the polling; what follows holds from then on.
  void Stop();
  long long Answered() const { return answered_.load(); }
  // Empty when every request was answered; else what went wrong.
  const std::string& Fault() const { return fault_; }

 private:
  void Run();

  std::vector<std::unique_ptr<NetworkClient>> clients_;
  std::vector<PollRequest> polls_;
  std::chrono::nanoseconds spacing_;
  bool lines_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> answered_{0};
  std::string fault_;  // written by the thread, read once it has stopped
  std::thread thread_;
};

// Throws when `got`, the answer to `what`, is not `wanted`.
void ExpectAnswer(const std::string& what, const std::string& got, const std::string& wanted);

// What one client polling costs the server.
struct PollCost {
  double cpuMsPerMinute = 0;
  double wakeupsPerSecond = 0;
  long long requests = 0;
};

// One client asking `perSecond` requests a second of `polls` for `seconds`,
// and what that cost the process `server` watches, from the first request
// on (the connection is made before); throws when an answer does not come.
PollCost Poll(int port, const ProcessWatch& server, double seconds, double perSecond, bool lines,
              std::vector<PollRequest> polls = LinePolls());
// "45.02 ms per minute (51 requests in 10.0 s, 5.2 wake-ups a second)"
std::string PollText(const PollCost& cost, double seconds);

}  // namespace ft757::bench
