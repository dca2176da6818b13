#pragma once
// One client of the XML-RPC port: its HTTP requests read and answered one
// at a time, in order; a set's answer and the next request held back until
// its blocks went out. The connection stays open until the client closes it,
// idle or not: one client family never reconnects.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "net/answer_queue.h"
#include "net/line_deadline.h"
#include "net/xmlrpc/http_request.h"
#include "net/xmlrpc/xmlrpc_core.h"

namespace ft757::net {

class XmlRpcSession : public std::enable_shared_from_this<XmlRpcSession> {
 public:
  XmlRpcSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<XmlRpcServer::Core> core);

  void Start();
  // The server closes: the socket is closed, nothing more is reported.
  void Detach();
  // Waits for its set's blocks, or has answers not yet written.
  bool Answering() const { return !closed_ && (waitingForBlocks_ || !answers_.Empty()); }

 private:
  void Read();
  void OnRead(const asio::error_code& error, std::size_t bytes);
  void Process();
  void Take(const HttpRequest& request, XmlRpcServer::Core& core);
  void SendBlocks(XmlRpcServer::Core& core);
  void OnBlocksDone(std::size_t sent, const platform::SerialWriteResult& result);
  void Answer(const std::string& body);
  void Send(const std::string& bytes);
  void Write();
  void OnWritten(const asio::error_code& error);
  void Leave(const std::string& why);
  void LeaveIfDone();
  // After a refusal the rest of the request may still be coming: the answer
  // is sent, the sending side shut, and what comes read and dropped for a
  // moment, so that the close does not reset the connection before the
  // client has read why.
  void Linger();
  void Drain();
  void WatchRequest();
  void OnRequestTimedOut();

  asio::ip::tcp::socket socket_;
  std::string name_;
  std::weak_ptr<XmlRpcServer::Core> core_;
  HttpRequestReader reader_;
  std::array<char, 4096> readBuffer_{};
  AnswerQueue answers_;
  // The set whose blocks are going out, and its request's connection wish.
  RigOutcome waiting_;
  std::string waitingMethod_;
  bool waitingForBlocks_ = false;
  bool keepAlive_ = true;
  bool reading_ = false;
  bool inputEnded_ = false;
  bool closing_ = false;  // the last answer goes out, then the close
  bool lingering_ = false;  // closing after a refusal: the rest of the request is dropped first
  bool lingerStarted_ = false;
  asio::steady_timer lingerTimer_;
  LineDeadline deadline_;
  std::string closingWhy_;
  bool closed_ = false;
};

}  // namespace ft757::net
