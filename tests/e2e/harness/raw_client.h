#pragma once
// A client of the control port that sends its bytes as a program writes
// them, line ends and all, and reads what comes back; and the reference
// daemon with its dummy rig (rigctld -m 1) on a port of its own, to compare
// answers with over the same kind of socket.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/spawned_process.h"

namespace ft757::e2e {

class RawClient {
 public:
  // Connects to 127.0.0.1:PORT, trying again for a while if nothing listens
  // yet (the program starting).
  explicit RawClient(int port);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return fd_ >= 0; }
  void Send(std::string_view bytes);
  // Ends the sending half; the answers still come.
  void EndSending();
  // What came so far, once it ends in `ending`, or the time is up.
  const std::string& ReceiveUntil(std::string_view ending,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Everything until the other side closed; false when it did not in time.
  bool ReceiveUntilClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // What comes from now on, once `wanted` is among it, the other side
  // closed (then `closed`) or `timeout` went by.
  std::string Receive(std::string_view wanted, std::chrono::milliseconds timeout, bool* closed = nullptr);
  const std::string& Received() const { return received_; }
  void Forget() { received_.clear(); }

 private:
  // One read of what is there, waiting up to `timeout`; false at the close.
  bool ReadSome(std::chrono::milliseconds timeout);

  int fd_ = -1;
  bool closed_ = false;
  std::string received_;
};

// A request as a program sends it over its own socket ("F 14074000\n"),
// connecting until the program listens: the first line of the answer
// without its line end, or nothing when none came within `timeoutMs` of the
// request.
std::optional<std::string> AskRaw(int port, std::string_view request, int timeoutMs);

// The answer to `request` on a connection of its own: the request, then
// "q\n", everything up to the close, less the quit's own "RPRT 0\n".
std::string AnswerOf(int port, std::string_view request);

bool RigctldInstalled();

// rigctld -m 1 on a free loopback port, until the object goes.
class ReferenceDaemon {
 public:
  ReferenceDaemon();
  int Port() const { return port_; }

 private:
  int port_ = 0;
  std::unique_ptr<support::SpawnedProcess> process_;
};

}  // namespace ft757::e2e
