#include "net/client_session.h"

#include <utility>

#include <asio/post.hpp>
#include <asio/write.hpp>


namespace ft757 {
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
  closed_ = true;
  core_.reset();
  deadline_.Stop();
  asio::error_code ignored;
  socket_.close(ignored);
}

bool ClientSession::WantsInput() const {
  return !closed_ && !quitting_ && !reading_ && !inputEnded_ && reader_.Buffered() < kHeldInputBytes;
}

void ClientSession::Read() {
  if (!WantsInput()) return;
  reading_ = true;
  socket_.async_read_some(asio::buffer(readBuffer_),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                            self->OnRead(error, bytes);
                          });
}

void ClientSession::OnRead(const asio::error_code& error, std::size_t bytes) {
  reading_ = false;
  if (closed_) return;
  if (error == asio::error::eof) {
    // The client sent all it will (a script's client may still read): what
    // it sent is taken and answered before the close.
    inputEnded_ = true;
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
  if (closed_) return;
  // Input held back while a set waits for its block, or a flood waits its
  // turn: the client waits for the program, not the other way round.
  if (waitingForBlock_ || moreLater_ || !reading_) {
    deadline_.Extend([self = shared_from_this()] { self->OnLineTimedOut(); });
    return;
  }
  Leave("no end of its request line for " + DurationText(deadline_.Limit()));
}

void ClientSession::Process() {
  std::shared_ptr<Server::Core> core = core_.lock();
  if (!core) return;
  for (int taken = 0; !closed_ && !quitting_ && !waitingForBlock_; ++taken) {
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
  const std::optional<ReadLine> line = reader_.Next();
  if (!line) return false;
  if (line->tooLong) {
    Send("RPRT " + std::to_string(reports::kInvalidParameter) + "\n");
    return true;
  }
  for (Request& request : SplitRequests(line->text)) requests_.push_back(std::move(request));
  return true;
}

void ClientSession::TakeMoreLater() {
  if (moreLater_) return;
  moreLater_ = true;
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->moreLater_ = false;
    self->Process();
    self->Read();
    self->LeaveIfAnswered();
  });
}

void ClientSession::Take(const Request& request, Server::Core& core) {
  Answer answer = AnswerRequest(request, core.state);
  if (answer.close) {
    // Answered, and closed once that answer and those before it went out.
    quitting_ = true;
    requests_.clear();
    Send(RenderAnswer(answer));
    return;
  }
  if (answer.blocks.empty()) {
    Send(RenderAnswer(answer));
    return;
  }
  waitingForBlock_ = true;
  waiting_ = std::move(answer);
  // The program may report at once, inside SubmitSequence: the answer waits
  // for a fresh turn of the loop either way.
  core.commands.SubmitSequence(waiting_.blocks, waiting_.modeName, name_,
                               [self = shared_from_this()](std::size_t, const SerialWriteResult& result) {
                                 if (self->core_.expired()) return;
                                 asio::post(self->socket_.get_executor(), [self, result] { self->OnBlockDone(result); });
                               });
}

void ClientSession::OnBlockDone(const SerialWriteResult& result) {
  waitingForBlock_ = false;
  if (closed_ || core_.expired()) return;
  waiting_.code = ReportCode(result);
  Send(RenderAnswer(waiting_));
  Process();
  Read();
  LeaveIfAnswered();
}

void ClientSession::Send(const std::string& text) {
  if (text.empty() || closed_) return;
  std::shared_ptr<Server::Core> core = core_.lock();
  if (!core) return;
  if (!answers_.Add(text)) {
    Leave(answers_.CutOffText());
    return;
  }
  Write();
}

void ClientSession::Write() {
  if (closed_) return;
  answers_.Write(socket_, [self = shared_from_this()](const asio::error_code& error) { self->OnWritten(error); });
}

void ClientSession::OnWritten(const asio::error_code& error) {
  if (closed_) return;
  if (error) {
    Leave("connection lost: " + error.message());
    return;
  }
  if (quitting_ && !answers_.Queued()) {
    Leave("asked to close");
    return;
  }
  Write();
  LeaveIfAnswered();
}

void ClientSession::LeaveIfAnswered() {
  if (inputEnded_ && !quitting_ && !waitingForBlock_ && !moreLater_ && requests_.empty() && answers_.Empty()) {
    Leave("closed the connection");
  }
}

void ClientSession::Leave(const std::string& why) {
  if (closed_) return;
  closed_ = true;
  deadline_.Stop();
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  std::shared_ptr<Server::Core> core = core_.lock();
  if (!core) return;
  core->sessions.erase(shared_from_this());
  core->events.Report({ServerEvent::Kind::kLeft, name_, "client " + name_ + " left (" + why + ")"});
}

}  // namespace ft757
