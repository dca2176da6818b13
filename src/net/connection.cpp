/*
 * Carries one client's connection from its first read to its close, handing input to the derived
 * class and sending the answers it queues. The phase steers this: reading, blocked while a set's
 * blocks are out, draining once a close is decided, then closed. Completion handlers hold a shared
 * pointer to the connection, so they can still run after a close and check the phase first. Leave
 * closes and reports; Detach closes without a report.
 */
#include "net/connection.h"

#include <utility>

#include <asio/post.hpp>

#include "net/port_core.h"

namespace ft757::net {
namespace {

// How long the rest of a refused request is read and dropped before the close.
constexpr std::chrono::milliseconds kLinger{1000};

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port,
                       std::size_t maxAnswerBytes, std::chrono::milliseconds requestLimit)
    : socket_(std::move(socket)),
      name_(std::move(name)),
      port_(std::move(port)),
      answers_(maxAnswerBytes),
      deadline_(socket_.get_executor(), requestLimit),
      lingerTimer_(socket_.get_executor()) {}

void Connection::Start() {
  if (auto port = Port()) port->events.Report({ServerEvent::Kind::kConnected, name_, "client " + name_ + " connected"});
  // Reading calls shared_from_this, so a shared pointer must already own the connection; the
  // constructor could not do this.
  Read();
}

void Connection::Detach() {
  phase_ = Phase::kClosed;
  // Without the port, a block completion that arrives later does nothing.
  port_.reset();
  deadline_.Stop();
  asio::error_code ignored;
  socket_.close(ignored);
}

void Connection::Read() {
  // Can be called at any time: it starts a read only if none is under way, as there is one buffer.
  // Reading goes on while a set is blocked, until MayRead holds it back.
  if ((phase_ != Phase::kReading && phase_ != Phase::kBlocked) || readInFlight_ || inputEnded_ || !MayRead()) return;
  ReadSome();
}

void Connection::ReadSome() {
  readInFlight_ = true;
  socket_.async_read_some(asio::buffer(readBuffer_),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                            self->OnRead(error, bytes);
                          });
}

void Connection::OnRead(const asio::error_code& error, std::size_t bytes) {
  readInFlight_ = false;
  if (phase_ == Phase::kClosed) return;
  // What arrives now is thrown away. Until the answers are out no new read follows; once
  // lingering, reads repeat until the client closes or the timer ends.
  if (phase_ == Phase::kDraining && dropRest_) {
    if (error) {
      Leave(closeWhy_);
    } else if (lingering_) {
      ReadSome();
    } else {
      LeaveIfDone();
    }
    return;
  }
  if (error == asio::error::eof) {
    // The client sent all it will (a script's client may still read): what
    // it sent is taken and answered before the close.
    inputEnded_ = true;
    deadline_.Stop();
    OnInputEnded();
    LeaveIfDone();
    return;
  }
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  OnInput(std::string_view(readBuffer_.data(), bytes));
  Read();
}

void Connection::WatchRequest(bool unfinished, std::uint64_t ended) {
  if (phase_ == Phase::kDraining || phase_ == Phase::kClosed) {
    deadline_.Stop();
    return;
  }
  deadline_.Watch(unfinished, ended, [self = shared_from_this()] { self->OnDeadline(); });
}

void Connection::OnDeadline() {
  if (phase_ == Phase::kDraining || phase_ == Phase::kClosed) return;
  // Input held back while a set waits for its blocks, or a flood waits its
  // turn: the client waits for the program, not the other way round.
  if (phase_ == Phase::kBlocked || turnPosted_ || !readInFlight_) {
    // Only a client that is really being waited for may time out, so the limit is put off here.
    deadline_.Extend([self = shared_from_this()] { self->OnDeadline(); });
    return;
  }
  OnRequestTimedOut();
}

void Connection::TakeMoreLater() {
  if (turnPosted_) return;
  turnPosted_ = true;
  // Posting lets other handlers run before this client's next requests. LeaveIfDone holds back
  // while the turn is posted, so it is called again afterwards.
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->turnPosted_ = false;
    self->Process();
    self->Read();
    self->LeaveIfDone();
  });
}

void Connection::SubmitBlocks(PortCore& port, std::vector<protocol::CatCommand> blocks, std::string_view modeName,
                              std::function<void(std::size_t sent, const platform::SerialWriteResult& result)> done) {
  // Set before submitting, because the completion may come from inside SubmitSequence.
  phase_ = Phase::kBlocked;
  port.commands.SubmitSequence(
      std::move(blocks), modeName, name_,
      [self = shared_from_this(), done = std::move(done)](std::size_t sent, const platform::SerialWriteResult& result) {
        if (self->port_.expired() || self->phase_ == Phase::kClosed) return;
        // Posted so that done does not run inside the caller's own call. The connection may close
        // in between, so the phase is checked again.
        asio::post(self->socket_.get_executor(), [self, done, sent, result] {
          if (self->phase_ == Phase::kClosed) return;
          self->phase_ = Phase::kReading;
          if (!self->port_.expired()) done(sent, result);
        });
      });
}

void Connection::Send(std::string_view bytes) {
  if (bytes.empty() || phase_ == Phase::kClosed || port_.expired()) return;
  // An answer that does not fit is not cut short: none of it is queued and the client is dropped.
  if (!answers_.Add(bytes)) {
    Leave(answers_.CutOffText());
    return;
  }
  Write();
}

void Connection::Write() {
  if (phase_ == Phase::kClosed) return;
  answers_.Write(socket_, [self = shared_from_this()](const asio::error_code& error) { self->OnWritten(error); });
}

void Connection::OnWritten(const asio::error_code& error) {
  if (phase_ == Phase::kClosed) return;
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  // Sends what was queued during the last write; if there was nothing, the connection may now be
  // finished.
  Write();
  LeaveIfDone();
}

void Connection::CloseAfterReply(std::string why, bool dropRest) {
  // Nothing is closed here. Send still works while draining, so the last answer can follow this
  // call, and the close comes once it is written.
  phase_ = Phase::kDraining;
  closeWhy_ = std::move(why);
  dropRest_ = dropRest;
}

void Connection::LeaveIfDone() {
  // A blocked set still owes its answer, so an empty queue does not yet mean the work is done.
  if (phase_ == Phase::kBlocked || !answers_.Empty()) return;
  if (phase_ == Phase::kDraining) {
    if (dropRest_ && !inputEnded_) {
      Linger();
    } else {
      Leave(closeWhy_);
    }
  } else if (inputEnded_ && !turnPosted_) {
    Leave("closed the connection");
  }
}

void Connection::Linger() {
  if (lingering_) return;
  lingering_ = true;
  asio::error_code ignored;
  // Tells the client that no more will come, while its remaining input is still read. Closing with
  // unread input can make TCP reset the connection and lose the last answer; the timer bounds the
  // wait.
  socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  lingerTimer_.expires_after(kLinger);
  lingerTimer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
    if (!error) self->Leave(self->closeWhy_);
  });
  // A read under way drops as well.
  if (!readInFlight_) ReadSome();
}

void Connection::Leave(const std::string& why) {
  if (phase_ == Phase::kClosed) return;
  // Set first, so that a second call returns at once and the handlers cancelled by the close find
  // the connection closed.
  phase_ = Phase::kClosed;
  lingerTimer_.cancel();
  deadline_.Stop();
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  std::shared_ptr<PortCore> port = Port();
  if (!port) return;
  // This may drop the set's reference, but the running handler's own pointer keeps the connection
  // alive for the report.
  port->connections.erase(shared_from_this());
  port->events.Report({ServerEvent::Kind::kLeft, name_, "client " + name_ + " left (" + why + ")"});
}

}  // namespace ft757::net
