#include "net/client_session.h"

#include <utility>

#include <asio/post.hpp>
#include <asio/write.hpp>


namespace ft757::net {
namespace {

// Bytes read but not yet taken as requests (while a set waits for its
// block, or a flood waits its turn): past this the client is not read, so
// that the rest waits in its own socket.
constexpr std::size_t kHeldInputBytes = 16 * 1024;
// Requests taken in one turn of the loop; then the keys and the other
// clients get theirs before this client's next ones.
constexpr int kRequestsPerTurn = 32;

ServerLimits LimitsOf(const std::weak_ptr<Server::Core>& core) {
  const std::shared_ptr<Server::Core> shared = core.lock();
  return shared ? shared->limits : ServerLimits{};
}

}  // namespace

ClientSession::ClientSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<Server::Core> core)
    : socket_(std::move(socket)),
      name_(std::move(name)),
      core_(std::move(core)),
      reader_(LimitsOf(core_).maxLineBytes),
      deadline_(socket_.get_executor(), LimitsOf(core_).lineTimeout),
      answers_(LimitsOf(core_).maxPendingAnswerBytes) {}

void ClientSession::Start() {
  asio::error_code ignored;
  // The answers are small, and the time to them is what counts.
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  if (auto core = core_.lock()) {
    TurnOnKeepAlive(socket_, core->limits.keepAlive);
    core->events.Report({ServerEvent::Kind::kConnected, name_, "client " + name_ + " connected"});
  }
  Read();
}

void ClientSession::Detach() {
  phase_ = Phase::kClosed;
  core_.reset();
  deadline_.Stop();
  asio::error_code ignored;
  socket_.close(ignored);
}

bool ClientSession::WantsInput() const {
  return (phase_ == Phase::kReading || phase_ == Phase::kBlocked) && !readInFlight_ && !reader_.Ended() &&
         reader_.Buffered() < kHeldInputBytes;
}

void ClientSession::Read() {
  if (!WantsInput()) return;
  readInFlight_ = true;
  socket_.async_read_some(asio::buffer(readBuffer_),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                            self->OnRead(error, bytes);
                          });
}

void ClientSession::OnRead(const asio::error_code& error, std::size_t bytes) {
  readInFlight_ = false;
  if (phase_ == Phase::kClosed) return;
  if (error == asio::error::eof) {
    // The client sent all it will (a script's client may still read): what
    // it sent is taken and answered before the close.
    reader_.End();
    deadline_.Stop();
    Process();
    LeaveIfAnswered();
    return;
  }
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  reader_.Feed(std::string_view(readBuffer_.data(), bytes));
  WatchLine();
  Process();
  Read();
}

void ClientSession::WatchLine() {
  deadline_.Watch(reader_.Unfinished(), reader_.LinesEnded(), [self = shared_from_this()] { self->OnLineTimedOut(); });
}

void ClientSession::OnLineTimedOut() {
  if (phase_ == Phase::kClosed) return;
  // Input held back while a set waits for its block, or a flood waits its
  // turn: the client waits for the program, not the other way round.
  if (phase_ == Phase::kBlocked || turnPosted_ || !readInFlight_) {
    deadline_.Extend([self = shared_from_this()] { self->OnLineTimedOut(); });
    return;
  }
  Leave("no end of its request line for " + DurationText(deadline_.Limit()));
}

void ClientSession::Process() {
  std::shared_ptr<Server::Core> core = core_.lock();
  if (!core) return;
  for (int taken = 0; phase_ == Phase::kReading; ++taken) {
    if (taken == kRequestsPerTurn) {
      TakeMoreLater();
      return;
    }
    if (requests_.empty() && !NextLine()) break;
    if (requests_.empty()) continue;
    const Request request = std::move(requests_.front());
    requests_.pop_front();
    Take(request, *core);
  }
}

bool ClientSession::NextLine() {
  const std::optional<ClientLine> line = reader_.Next();
  if (!line) return false;
  if (line->tooLong) {
    Send("RPRT " + std::to_string(reports::kInvalidParameter) + "\n");
    return true;
  }
  for (Request& request : SplitRequests(line->text)) requests_.push_back(std::move(request));
  return true;
}

void ClientSession::TakeMoreLater() {
  if (turnPosted_) return;
  turnPosted_ = true;
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->turnPosted_ = false;
    self->Process();
    self->Read();
    self->LeaveIfAnswered();
  });
}

void ClientSession::Take(const Request& request, Server::Core& core) {
  Answer answer = AnswerRequest(request, core.state);
  if (answer.close) {
    // Answered, and closed once that answer and those before it went out.
    phase_ = Phase::kDraining;
    requests_.clear();
    Send(RenderAnswer(answer));
    return;
  }
  if (answer.blocks.empty()) {
    Send(RenderAnswer(answer));
    return;
  }
  phase_ = Phase::kBlocked;
  waiting_ = std::move(answer);
  // The program may report at once, inside SubmitSequence: the answer waits
  // for a fresh turn of the loop either way.
  core.commands.SubmitSequence(waiting_.blocks, waiting_.modeName, name_,
                               [self = shared_from_this()](std::size_t, const platform::SerialWriteResult& result) {
                                 if (self->core_.expired()) return;
                                 asio::post(self->socket_.get_executor(), [self, result] { self->OnBlockDone(result); });
                               });
}

void ClientSession::OnBlockDone(const platform::SerialWriteResult& result) {
  if (phase_ == Phase::kClosed) return;
  phase_ = Phase::kReading;
  if (core_.expired()) return;
  waiting_.code = ReportCode(result);
  Send(RenderAnswer(waiting_));
  Process();
  Read();
  LeaveIfAnswered();
}

void ClientSession::Send(const std::string& text) {
  if (text.empty() || phase_ == Phase::kClosed) return;
  std::shared_ptr<Server::Core> core = core_.lock();
  if (!core) return;
  if (!answers_.Add(text)) {
    Leave(answers_.CutOffText());
    return;
  }
  Write();
}

void ClientSession::Write() {
  if (phase_ == Phase::kClosed) return;
  answers_.Write(socket_, [self = shared_from_this()](const asio::error_code& error) { self->OnWritten(error); });
}

void ClientSession::OnWritten(const asio::error_code& error) {
  if (phase_ == Phase::kClosed) return;
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  if (phase_ == Phase::kDraining && !answers_.Queued()) {
    Leave("asked to close");
    return;
  }
  Write();
  LeaveIfAnswered();
}

void ClientSession::LeaveIfAnswered() {
  if (reader_.Ended() && phase_ == Phase::kReading && !turnPosted_ && requests_.empty() && answers_.Empty()) {
    Leave("closed the connection");
  }
}

void ClientSession::Leave(const std::string& why) {
  if (phase_ == Phase::kClosed) return;
  phase_ = Phase::kClosed;
  deadline_.Stop();
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  std::shared_ptr<Server::Core> core = core_.lock();
  if (!core) return;
  core->sessions.erase(shared_from_this());
  core->events.Report({ServerEvent::Kind::kLeft, name_, "client " + name_ + " left (" + why + ")"});
}

}  // namespace ft757::net
