/*
 * Talks to a port over a plain TCP socket and gathers the answers in received_, with closed_
 * recording that the other side ended or a read failed. The three receive calls loop over ReadSome
 * and differ in when they stop: an ending of the whole buffer, a text among new bytes, or the
 * close. AskRaw and AnswerOf wrap one connection per request, and ReferenceDaemon starts rigctld
 * for comparison.
 */
#include "raw_client.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "network_client.h"

namespace ft757::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kRigctld = "/usr/bin/rigctld";

}  // namespace

RawClient::RawClient(int port) : fd_(ConnectLoopback(port)) {}

RawClient::~RawClient() {
  if (fd_ >= 0) close(fd_);
}

void RawClient::Send(std::string_view bytes) {
  while (!bytes.empty() && fd_ >= 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the tests. send may take only part of the bytes, hence the loop.
    const ssize_t written = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void RawClient::EndSending() {
  if (fd_ >= 0) shutdown(fd_, SHUT_WR);
}

bool RawClient::ReadSome(std::chrono::milliseconds timeout) {
  pollfd readable{fd_, POLLIN, 0};
  // A timeout also returns true, since only a close or a failed read is reported as false; callers
  // watch their own deadline.
  if (poll(&readable, 1, static_cast<int>(timeout.count())) <= 0) return true;
  char buffer[4096];
  const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
  if (got <= 0) {
    closed_ = true;
    return false;
  }
  received_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

const std::string& RawClient::ReceiveUntil(std::string_view ending, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (fd_ >= 0 && !closed_ && !std::string_view(received_).ends_with(ending) && Clock::now() < deadline) {
    ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  }
  return received_;
}

std::string RawClient::Receive(std::string_view wanted, std::chrono::milliseconds timeout, bool* closed) {
  // Bytes already held are neither searched nor returned: with 10 held, the result starts at
  // offset 10.
  const std::size_t from = received_.size();
  const auto deadline = Clock::now() + timeout;
  while (fd_ >= 0 && !closed_ && std::string_view(received_).substr(from).find(wanted) == std::string_view::npos &&
         Clock::now() < deadline) {
    ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  }
  if (closed_ && closed != nullptr) *closed = true;
  return received_.substr(from);
}

bool RawClient::ReceiveUntilClosed(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (fd_ >= 0 && !closed_ && Clock::now() < deadline) {
    ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  }
  return closed_;
}

std::optional<std::string> AskRaw(int port, std::string_view request, int timeoutMs) {
  RawClient client(port);
  if (!client.Connected()) return std::nullopt;
  client.Send(request);
  const std::string answer = client.Receive("\n", std::chrono::milliseconds(timeoutMs));
  const std::size_t end = answer.find('\n');
  if (end == std::string::npos) return std::nullopt;
  return answer.substr(0, end);
}

std::string AnswerOf(int port, std::string_view request) {
  RawClient client(port);
  // The added quit asks the other side to close, which marks the end of an answer whose length is
  // not known.
  client.Send(std::string(request) + "q\n");
  if (!client.ReceiveUntilClosed()) return "<no close>" + client.Received();
  std::string answer = client.Received();
  constexpr std::string_view kQuit = "RPRT 0\n";
  // "14074000\nRPRT 0\n" loses its last 7 bytes and becomes "14074000\n".
  if (std::string_view(answer).ends_with(kQuit)) answer.resize(answer.size() - kQuit.size());
  return answer;
}

bool RigctldInstalled() { return access(kRigctld, X_OK) == 0; }

ReferenceDaemon::ReferenceDaemon() : port_(FreePort()) {
  support::SpawnOptions options;
  options.argv = {kRigctld, "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
  options.in = support::Stream::Null();
  options.out = support::Stream::Null();
  options.err = support::Stream::Null();
  // Kills the daemon should the test process die without running destructors.
  options.parentDeathSignal = SIGKILL;
  process_ = std::make_unique<support::SpawnedProcess>(options);
  // Listening once it answers.
  RawClient probe(port_);
}

}  // namespace ft757::e2e
