#include "net/xmlrpc/xmlrpc_session.h"

#include <chrono>
#include <utility>

#include <asio/post.hpp>
#include <asio/write.hpp>

#include "net/xmlrpc/xmlrpc_answer.h"
#include "net/xmlrpc/xmlrpc_call.h"
#include "platform/program_version.h"
#include "protocol/command_text.h"

namespace ft757::net {
namespace {

// How long the rest of a refused request is read and dropped before the close.
constexpr std::chrono::milliseconds kLinger{1000};

XmlRpcLimits LimitsOf(const std::weak_ptr<XmlRpcServer::Core>& core) {
  const std::shared_ptr<XmlRpcServer::Core> shared = core.lock();
  return shared ? shared->limits : XmlRpcLimits{};
}

}  // namespace

XmlRpcSession::XmlRpcSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<XmlRpcServer::Core> core)
    : socket_(std::move(socket)),
      name_(std::move(name)),
      core_(std::move(core)),
      answers_(LimitsOf(core_).maxPendingAnswerBytes),
      lingerTimer_(socket_.get_executor()),
      deadline_(socket_.get_executor(), LimitsOf(core_).requestTimeout) {}

void XmlRpcSession::Start() {
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  if (auto core = core_.lock()) {
    TurnOnKeepAlive(socket_, core->limits.keepAlive);
    core->events.Report({ServerEvent::Kind::kConnected, name_, "client " + name_ + " connected"});
  }
  Read();
}

void XmlRpcSession::Detach() {
  closed_ = true;
  core_.reset();
  deadline_.Stop();
  asio::error_code ignored;
  socket_.close(ignored);
}

void XmlRpcSession::Read() {
  // One request at a time: the next is read once this one is answered, so a
  // client that floods waits in its own socket.
  if (closed_ || closing_ || reading_ || inputEnded_ || waitingForBlocks_ || reader_.Buffered() > kMaxHttpRequestBytes) {
    return;
  }
  reading_ = true;
  socket_.async_read_some(asio::buffer(readBuffer_),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                            self->OnRead(error, bytes);
                          });
}

void XmlRpcSession::OnRead(const asio::error_code& error, std::size_t bytes) {
  reading_ = false;
  if (closed_) return;
  if (lingering_ && closing_) {
    if (error) {
      Leave(closingWhy_);
    } else if (lingerStarted_) {
      Drain();
    } else {
      LeaveIfDone();
    }
    return;
  }
  if (error == asio::error::eof) {
    inputEnded_ = true;
    deadline_.Stop();
    Process();
    LeaveIfDone();
    return;
  }
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  reader_.Feed(std::string_view(readBuffer_.data(), bytes));
  Process();
  WatchRequest();
  Read();
}

void XmlRpcSession::WatchRequest() {
  if (closed_ || closing_) {
    deadline_.Stop();
    return;
  }
  deadline_.Watch(reader_.Partial(), reader_.Taken(), [self = shared_from_this()] { self->OnRequestTimedOut(); });
}

void XmlRpcSession::OnRequestTimedOut() {
  if (closed_ || closing_) return;
  // A request held back while a set waits for its blocks: the client waits
  // for the program, not the other way round.
  if (waitingForBlocks_ || !reading_) {
    deadline_.Extend([self = shared_from_this()] { self->OnRequestTimedOut(); });
    return;
  }
  const std::string limit = DurationText(deadline_.Limit());
  closing_ = true;
  lingering_ = true;
  closingWhy_ = "no whole request for " + limit;
  Send(HttpRefusalAnswer(408, "the request was not whole within " + limit, true));
  LeaveIfDone();
}

void XmlRpcSession::Process() {
  std::shared_ptr<XmlRpcServer::Core> core = core_.lock();
  if (!core) return;
  while (!closed_ && !closing_ && !waitingForBlocks_) {
    std::optional<HttpRead> read = reader_.Next();
    if (!read) return;
    if (read->refusal) {
      const HttpRefusal& refusal = *read->refusal;
      if (!refusal.keepOpen) {
        closing_ = true;
        lingering_ = true;
        closingWhy_ = "refused: " + std::to_string(refusal.status) + " " + refusal.reason;
      }
      Send(HttpRefusalAnswer(refusal.status, refusal.reason, !refusal.keepOpen));
      continue;
    }
    Take(*read->request, *core);
  }
}

void XmlRpcSession::Take(const HttpRequest& request, XmlRpcServer::Core& core) {
  keepAlive_ = request.keepAlive;
  std::string error;
  const std::optional<MethodCall> call = ReadMethodCall(request.body, error);
  if (!call) {
    Answer(FaultBody(faults::kNotACall, "not an XML-RPC method call: " + error));
    return;
  }
  RigOutcome outcome = RunRigMethod(*call, core.View(), platform::kProgramVersion);
  if (!outcome.refused.empty()) {
    core.events.Report({ServerEvent::Kind::kSetRefused, name_, outcome.refused, outcome.refusalOnScreen});
  }
  if (outcome.blocks.empty()) {
    core.Apply(outcome);
    Answer(outcome.fault ? FaultBody(outcome.fault->code, outcome.fault->text) : ResponseBody(outcome.answer));
    return;
  }
  waitingForBlocks_ = true;
  waiting_ = std::move(outcome);
  waitingMethod_ = call->name;
  SendBlocks(core);
}

void XmlRpcSession::SendBlocks(XmlRpcServer::Core& core) {
  // One sequence: no other block gets between a VFO selected for a set and
  // the set.
  core.commands.SubmitSequence(
      waiting_.blocks, {}, name_,
      [self = shared_from_this()](std::size_t sent, const platform::SerialWriteResult& result) {
        if (self->core_.expired() || self->closed_) return;
        asio::post(self->socket_.get_executor(), [self, sent, result] { self->OnBlocksDone(sent, result); });
      });
}

void XmlRpcSession::OnBlocksDone(std::size_t sent, const platform::SerialWriteResult& result) {
  waitingForBlocks_ = false;
  std::shared_ptr<XmlRpcServer::Core> core = core_.lock();
  if (closed_ || !core) return;
  if (result.Ok()) {
    core->Apply(waiting_);
    Answer(ResponseBody(waiting_.answer));
  } else {
    std::string text =
        waitingMethod_ + ": " + protocol::BlockWords(waiting_.blocks[sent]) + " not sent: " + result.reason;
    for (std::size_t i = 0; i < sent; ++i) {
      text += (i == 0 ? "; went out before it: " : ", ") + protocol::BlockWords(waiting_.blocks[i]);
    }
    Answer(FaultBody(faults::kNotSent, text));
  }
  Process();
  WatchRequest();
  Read();
  LeaveIfDone();
}

void XmlRpcSession::Answer(const std::string& body) {
  if (!keepAlive_) {
    closing_ = true;
    closingWhy_ = "asked to close";
  }
  Send(XmlAnswer(body, !keepAlive_));
}

void XmlRpcSession::Send(const std::string& bytes) {
  if (closed_) return;
  std::shared_ptr<XmlRpcServer::Core> core = core_.lock();
  if (!core) return;
  if (!answers_.Add(bytes)) {
    Leave(answers_.CutOffText());
    return;
  }
  Write();
}

void XmlRpcSession::Write() {
  if (closed_) return;
  answers_.Write(socket_, [self = shared_from_this()](const asio::error_code& error) { self->OnWritten(error); });
}

void XmlRpcSession::OnWritten(const asio::error_code& error) {
  if (closed_) return;
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  Write();
  LeaveIfDone();
}

void XmlRpcSession::LeaveIfDone() {
  if (waitingForBlocks_ || !answers_.Empty()) return;
  if (closing_ && lingering_ && !inputEnded_) {
    Linger();
  } else if (closing_) {
    Leave(closingWhy_);
  } else if (inputEnded_) {
    Leave("closed the connection");
  }
}

void XmlRpcSession::Linger() {
  if (lingerStarted_) return;
  lingerStarted_ = true;
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  lingerTimer_.expires_after(kLinger);
  lingerTimer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
    if (!error) self->Leave(self->closingWhy_);
  });
  // A read under way drains as well.
  if (!reading_) Drain();
}

void XmlRpcSession::Drain() {
  reading_ = true;
  socket_.async_read_some(asio::buffer(readBuffer_),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                            self->reading_ = false;
                            if (self->closed_) return;
                            if (error) {
                              self->Leave(self->closingWhy_);
                            } else {
                              self->Drain();
                            }
                          });
}

void XmlRpcSession::Leave(const std::string& why) {
  if (closed_) return;
  closed_ = true;
  lingerTimer_.cancel();
  deadline_.Stop();
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  std::shared_ptr<XmlRpcServer::Core> core = core_.lock();
  if (!core) return;
  core->sessions.erase(shared_from_this());
  core->events.Report({ServerEvent::Kind::kLeft, name_, "client " + name_ + " left (" + why + ")"});
}

}  // namespace ft757::net
