/*
 * Runs the installed rigctl against a loopback port and supplies the plain sockets that go with
 * it. Both Rigctl variants go through one helper, differ only in the model number and leave the
 * running and the ten-second limit to RunProgram. Because a program under test starts listening
 * some time after it is launched, ConnectLoopback and RigctlOnceListening retry until a deadline;
 * the other calls try once.
 */
#include "network_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/loopback.h"

namespace ft757::e2e {
namespace {

constexpr const char* kRigctl = "/usr/bin/rigctl";

// `rigctl -m MODEL`: 2 the line protocol's network rig, 4 the XML-RPC port's.
ProgramRunResult RigctlModel(const char* model, int port, const std::vector<std::string>& request) {
  std::vector<std::string> arguments = {"-m", model, "-r", "127.0.0.1:" + std::to_string(port)};
  arguments.insert(arguments.end(), request.begin(), request.end());
  return RunProgram({.arguments = arguments, .binary = kRigctl}, std::chrono::seconds(10));
}

// A failed attempt closes its socket, and every retry starts from a new one.
int ConnectOnce(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const sockaddr_in address = support::LoopbackAddress(port);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool RigctlInstalled() { return access(kRigctl, X_OK) == 0; }

int ListeningSocket(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const sockaddr_in address = support::LoopbackAddress(port);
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

// Port 0 makes the kernel pick an unused port, which is read back before the socket closes;
// nothing reserves the number afterwards.
int FreePort() {
  const int fd = ListeningSocket(0);
  const int port = PortOf(fd);
  close(fd);
  return port;
}

int ConnectLoopback(int port, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int fd = ConnectOnce(port);
  while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fd = ConnectOnce(port);
  }
  return fd;
}

ProgramRunResult Rigctl(int port, const std::vector<std::string>& request) { return RigctlModel("2", port, request); }

ProgramRunResult RigctlXmlRpc(int port, const std::vector<std::string>& request) {
  return RigctlModel("4", port, request);
}

ProgramRunResult RigctlOnceListening(int port, const std::vector<std::string>& request) {
  // rigctl says nothing on standard output when it cannot connect.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The probe is a separate rigctl run, and the loop ends on its exact answer "0\n". The real
  // request is sent once after that, also when the deadline has passed, so the caller then sees
  // the outcome of that run itself.
  for (;;) {
    ProgramRunResult run = Rigctl(port, {"chk_vfo"});
    if (run.out == "0\n" || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return Rigctl(port, request);
}

}  // namespace ft757::e2e
