#pragma once
// One accepted client of a network port, what the sessions of both ports
// share: the socket, the read into a buffer, the queue of answers written in
// order, close after reply, and the one place where a connection is closed
// and reported as left. The session on top knows its protocol: how the bytes
// read become requests, and what each is answered.
//
// The life of a client, its phase:
//
//   kReading ---- a set: its blocks handed to the program ---> kBlocked
//      ^                                                           |
//      +--------- the blocks went out or failed: its answer -------+
//   kReading ---- asked to go ('q', "Connection: close"), or refused where
//                 the next request cannot be found, or an HTTP request not
//                 whole in time (answered 408) ---> kDraining, close after
//                 reply: nothing more is taken; its answer and those before
//                 it go out, then the close. After a refusal the client may
//                 still be sending: the sending side is shut and what comes
//                 dropped for a moment first, so that the close does not
//                 reset the connection before the client has read why.
//   any phase --- the connection lost, answers piling up unread, a request
//                 line never ended, the server closing (said by nobody)
//                 ---> kClosed
//
// The line protocol reads in kReading and kBlocked alike, up to a bound of
// bytes held: a set holds back the taking, not the reading. The XML-RPC port
// reads in kReading only, one request at a time, and answers a request not
// whole in time before it closes; in kDraining nothing is timed any more.
// Once the client has sent all it will (the end of its input), what it sent
// is still taken and answered, and the connection closed after the last
// answer. Beside the phase, two operations may be in flight, one of each at
// most: a read of the socket, and a posted turn for the requests past one
// turn's share.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "net/answer_queue.h"
#include "net/client_commands.h"
#include "net/line_deadline.h"

namespace ft757::net {

struct PortCore;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  virtual ~Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Reports the client as connected and begins reading.
  void Start();
  // The server closes: the socket is closed, nothing more is reported.
  void Detach();
  const std::string& Name() const { return name_; }
  // Waits for its set's blocks, or has answers not yet written.
  bool Answering() const { return phase_ != Phase::kClosed && (phase_ == Phase::kBlocked || !answers_.Empty()); }

 protected:
  enum class Phase { kReading, kBlocked, kDraining, kClosed };

  // Answers past `maxAnswerBytes` waiting unread cut the client off; a
  // request begun and not ended within `requestLimit` is timed out.
  Connection(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port,
             std::size_t maxAnswerBytes, std::chrono::milliseconds requestLimit);

  // The protocol's part, called from the handlers. Bytes read: to be fed to
  // the reader and taken (the next read follows).
  virtual void OnInput(std::string_view bytes) = 0;
  // The client sent all it will: what it sent is taken.
  virtual void OnInputEnded() = 0;
  // Takes what was read as requests, as far as the phase lets it.
  virtual void Process() = 0;
  // Room for more input in the protocol's reader (the phase aside).
  virtual bool MayRead() const = 0;
  // A request begun has not ended within the limit while the client was read.
  virtual void OnRequestTimedOut() = 0;

  Phase CurrentPhase() const { return phase_; }
  // The port's side, while the server is there.
  std::shared_ptr<PortCore> Port() const { return port_.lock(); }
  std::chrono::milliseconds RequestLimit() const { return deadline_.Limit(); }

  // Reads on, unless the phase, a read under way, the end of the input or
  // the protocol's reader (MayRead) says no.
  void Read();
  // Queues `bytes` behind the answers before them; a client with too many
  // waiting unread is cut off.
  void Send(std::string_view bytes);
  // Hands a set's blocks to the program as one sequence, in kBlocked until
  // `done`, which is called in a fresh turn of the loop (the program may
  // report at once, inside SubmitSequence), back in kReading, while the
  // server is there; the session is kept alive for it.
  void SubmitBlocks(PortCore& port, std::vector<protocol::CatCommand> blocks, std::string_view modeName,
                    std::function<void(std::size_t sent, const platform::SerialWriteResult& result)> done);
  // kDraining: the connection closes, said as `why`, once the answers queued
  // went out; with `dropRest`, what the client still sends is dropped first.
  void CloseAfterReply(std::string why, bool dropRest = false);
  // The requests past one turn's share, in a turn of their own after the
  // keys and the other clients.
  void TakeMoreLater();
  // After each read: whether the input ends inside a request, and how many
  // have ended (the reader's counts), for the time limit of one request.
  void WatchRequest(bool unfinished, std::uint64_t ended);
  // Closes once nothing is left to answer: after a close after reply, or
  // once the client's input ended and all it sent was answered.
  void LeaveIfDone();
  // Closes the connection and reports it as left, once.
  void Leave(const std::string& why);

 private:
  void ReadSome();
  void OnRead(const asio::error_code& error, std::size_t bytes);
  void Write();
  void OnWritten(const asio::error_code& error);
  void OnDeadline();
  // The close after a refusal: the sending side shut, the rest read and
  // dropped until the client closes or a second passed.
  void Linger();

  asio::ip::tcp::socket socket_;
  std::string name_;
  std::weak_ptr<PortCore> port_;
  std::array<char, 4096> readBuffer_{};
  AnswerQueue answers_;
  LineDeadline deadline_;
  Phase phase_ = Phase::kReading;
  bool inputEnded_ = false;    // the client sent all it will
  bool readInFlight_ = false;  // a read of the socket
  bool turnPosted_ = false;    // the next requests' turn
  // kDraining: why it closes, and whether the rest of the input is dropped
  // first (and the sending side already shut for it).
  std::string closeWhy_;
  bool dropRest_ = false;
  bool lingering_ = false;
  asio::steady_timer lingerTimer_;
};

}  // namespace ft757::net
