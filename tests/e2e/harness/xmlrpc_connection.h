#pragma once
// One connection to the XML-RPC port as the rig-control clients hold it:
// requests written as raw bytes, each answer read whole by its
// Content-Length, the connection kept for the next.

#include <chrono>
#include <string>

#include "support/xmlrpc_requests.h"

namespace ft757::e2e {

using testing::AnsweredValue;
using testing::LibraryRequest;
using testing::ModemRequest;
using testing::OneParam;
using testing::XmlRpcAnswer;

class XmlRpcConnection {
 public:
  // Connects to 127.0.0.1:port, trying for a while (the program starts
  // listening after it started).
  explicit XmlRpcConnection(int port);
  ~XmlRpcConnection();
  XmlRpcConnection(const XmlRpcConnection&) = delete;
  XmlRpcConnection& operator=(const XmlRpcConnection&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // The connection's own port, as the program names the client.
  int LocalPort() const;
  void Send(const std::string& bytes);
  // The next whole answer (status line, headers and the body of its
  // Content-Length), or what came before the time ran out or the close.
  std::string Answer(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Send, then Answer.
  std::string Ask(const std::string& request) {
    Send(request);
    return Answer();
  }
  // Whether the program closed the connection within `timeout`.
  bool ClosedWithin(std::chrono::milliseconds timeout);

 private:
  bool ReadSome(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string buffer_;
  bool closed_ = false;
};

}  // namespace ft757::e2e
