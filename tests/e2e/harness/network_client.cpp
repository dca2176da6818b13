#include "network_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ft757::e2e {
namespace {

constexpr const char* kRigctl = "/usr/bin/rigctl";

// `rigctl -m MODEL`: 2 the line protocol's network rig, 4 the XML-RPC port's.
ProgramRunResult RigctlModel(const char* model, int port, const std::vector<std::string>& request) {
  std::vector<std::string> arguments = {"-m", model, "-r", "127.0.0.1:" + std::to_string(port)};
  arguments.insert(arguments.end(), request.begin(), request.end());
  return RunProgram({.arguments = arguments, .binary = kRigctl}, std::chrono::seconds(10));
}

}  // namespace

bool RigctlInstalled() { return access(kRigctl, X_OK) == 0; }

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

int ListeningSocket(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const sockaddr_in address = LoopbackAddress(port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int PortOf(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return ntohs(address.sin_port);
}

int FreePort() {
  const int fd = ListeningSocket(0);
  const int port = PortOf(fd);
  close(fd);
  return port;
}

ProgramRunResult Rigctl(int port, const std::vector<std::string>& request) { return RigctlModel("2", port, request); }

ProgramRunResult RigctlXmlRpc(int port, const std::vector<std::string>& request) {
  return RigctlModel("4", port, request);
}

ProgramRunResult RigctlOnceListening(int port, const std::vector<std::string>& request) {
  // rigctl says nothing on standard output when it cannot connect.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    ProgramRunResult run = Rigctl(port, {"chk_vfo"});
    if (run.out == "0\n" || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return Rigctl(port, request);
}

std::optional<std::string> AskRaw(int port, const std::string& request, int timeoutMs) {
  int fd = -1;
  for (int tries = 0; tries < 500 && fd < 0; ++tries) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      fd = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (fd < 0) return std::nullopt;
  std::optional<std::string> answer;
  if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd readable{fd, POLLIN, 0};
      if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      if (const std::size_t end = text.find('\n'); end != std::string::npos) {
        answer = text.substr(0, end);
        break;
      }
    }
  }
  close(fd);
  return answer;
}

}  // namespace ft757::e2e
