/*
 * Speaks HTTP as raw bytes over one loopback TCP socket and cuts the incoming stream into whole
 * answers. Send writes a request; Answer and ClosedWithin both pull data through ReadSome, which
 * appends to buffer_ and sets closed_ once the stream ends or fails. Bytes past one answer stay in
 * buffer_ for the next.
 */
#include "xmlrpc_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "network_client.h"

namespace ft757::e2e {

XmlRpcConnection::XmlRpcConnection(int port) : fd_(ConnectLoopback(port)) {
  const int on = 1;
  if (fd_ >= 0) setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

XmlRpcConnection::~XmlRpcConnection() {
  if (fd_ >= 0) close(fd_);
}

int XmlRpcConnection::LocalPort() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return ntohs(address.sin_port);
}

void XmlRpcConnection::Send(const std::string& bytes) {
  // send may take only part of the bytes, so at marks where the next call goes on.
  std::size_t at = 0;
  while (fd_ >= 0 && at < bytes.size()) {
    const ssize_t wrote = send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    at += static_cast<std::size_t>(wrote);
  }
}

bool XmlRpcConnection::ReadSome(std::chrono::steady_clock::time_point deadline) {
  if (fd_ < 0 || closed_) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Less than a whole millisecond left truncates to 0 and counts as expired, with closed_
  // unchanged.
  if (left.count() <= 0) return false;
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[8192];
  const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
  if (got <= 0) {
    closed_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

std::string XmlRpcConnection::Answer(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::size_t head = buffer_.find("\r\n\r\n");
    if (head != std::string::npos) {
      std::size_t length = 0;
      for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
        const std::size_t at = buffer_.find(name);
        // Both names are 18 characters with the line break and the blank; stoul stops at the CR
        // after the digits. Without the header, length stays 0 and the answer ends at the blank
        // line.
        if (at != std::string::npos && at < head) length = std::stoul(buffer_.substr(at + 18));
      }
      if (buffer_.size() >= head + 4 + length) {
        std::string answer = buffer_.substr(0, head + 4 + length);
        buffer_.erase(0, head + 4 + length);
        return answer;
      }
    }
    if (!ReadSome(deadline)) {
      std::string rest;
      // Hands over the partial answer and empties buffer_, so the next Answer does not begin with
      // it.
      std::swap(rest, buffer_);
      return rest;
    }
  }
}

bool XmlRpcConnection::ClosedWithin(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!closed_ && ReadSome(deadline)) {
  }
  return closed_;
}

}  // namespace ft757::e2e
