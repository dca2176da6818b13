#pragma once
// One client of the control port: its requests read a line at a time and
// answered in order, one request of a line after the other, a set's answer
// and the next request held back until the set's blocks went out, its
// answers queued up to a bound.
//
// The life of a client, its phase:
//
//   kReading ---- a set: its blocks handed to the program ---> kBlocked
//      ^                                                           |
//      +--------- the blocks went out or failed: its answer -------+
//   kReading ---- 'q' ---> kDraining, close after reply: nothing more is
//                          taken; its answer and those before it go out,
//                          then the close
//   any phase --- the connection lost, answers piling up unread, a line
//                 never ended, the server closing ---> kClosed
//
// It is read in kReading and kBlocked alike, up to a bound of bytes held: a
// set holds back the taking, not the reading. Once the client has sent all
// it will (the line reader's end), what it sent is still taken and answered,
// and the connection closed after the last answer. Beside the phase, two
// operations may be in flight, one of each at most: a read of the socket,
// and a posted turn for the requests past one turn's share.

#include <array>
#include <deque>
#include <memory>
#include <string>

#include <asio/ip/tcp.hpp>

#include "net/answer_queue.h"
#include "net/line_deadline.h"
#include "net/line_reader.h"
#include "net/listener.h"
#include "net/request_parser.h"
#include "net/server_core.h"

namespace ft757::net {

class ClientSession : public std::enable_shared_from_this<ClientSession> {
 public:
  ClientSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<Server::Core> core);

  void Start();
  // The server closes: the socket is closed, nothing more is reported.
  void Detach();
  const std::string& Name() const { return name_; }
  // Waits for its set's block, or has answers not yet written.
  bool Answering() const { return phase_ != Phase::kClosed && (phase_ == Phase::kBlocked || !answers_.Empty()); }

 private:
  void Read();
  void OnRead(const asio::error_code& error, std::size_t bytes);
  void Process();
  void TakeMoreLater();
  // The next line's requests into requests_; false when no whole line is there.
  bool NextLine();
  void Take(const Request& request, Server::Core& core);
  void OnBlockDone(const platform::SerialWriteResult& result);
  void Send(const std::string& text);
  void Write();
  void OnWritten(const asio::error_code& error);
  // Closes the connection and reports it as left, once.
  void Leave(const std::string& why);
  // The client ended its sending: once every request it sent is answered.
  void LeaveIfAnswered();
  bool WantsInput() const;
  // Times the request line the client has begun.
  void WatchLine();
  void OnLineTimedOut();

  asio::ip::tcp::socket socket_;
  std::string name_;
  std::weak_ptr<Server::Core> core_;
  LineReader reader_;
  std::deque<Request> requests_;  // the rest of the line being answered
  LineDeadline deadline_;
  std::array<char, 4096> readBuffer_{};
  AnswerQueue answers_;
  Answer waiting_;       // the set whose blocks are out, answered once they went
  // kBlocked: waiting for its set's blocks; kDraining: close after reply.
  enum class Phase { kReading, kBlocked, kDraining, kClosed };
  Phase phase_ = Phase::kReading;
  bool readInFlight_ = false;  // a read of the socket
  bool turnPosted_ = false;    // the next requests' turn
};

}  // namespace ft757::net
