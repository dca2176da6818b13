#include "net/client_session.h"

#include <utility>

#include "net/port_core.h"

namespace ft757::net {
namespace {

// Bytes read but not yet taken as requests (while a set waits for its
// block, or a flood waits its turn): past this the client is not read, so
// that the rest waits in its own socket.
constexpr std::size_t kHeldInputBytes = 16 * 1024;
// Requests taken in one turn of the loop; then the keys and the other
// clients get theirs before this client's next ones.
constexpr int kRequestsPerTurn = 32;

}  // namespace

ClientSession::ClientSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port,
                             const ServerLimits& limits)
    : Connection(std::move(socket), std::move(name), std::move(port), limits.maxPendingAnswerBytes,
                 limits.lineTimeout),
      reader_(limits.maxLineBytes) {}

bool ClientSession::MayRead() const { return reader_.Buffered() < kHeldInputBytes; }

void ClientSession::OnInput(std::string_view bytes) {
  reader_.Feed(bytes);
  WatchRequest(reader_.Unfinished(), reader_.LinesEnded());
  Process();
}

void ClientSession::OnInputEnded() {
  reader_.End();
  Process();
}

void ClientSession::OnRequestTimedOut() {
  Leave("no end of its request line for " + DurationText(RequestLimit()));
}

void ClientSession::Process() {
  std::shared_ptr<PortCore> port = Port();
  if (!port) return;
  for (int taken = 0; CurrentPhase() == Phase::kReading; ++taken) {
    if (taken == kRequestsPerTurn) {
      TakeMoreLater();
      return;
    }
    if (requests_.empty() && !NextLine()) break;
    if (requests_.empty()) continue;
    const Request request = std::move(requests_.front());
    requests_.pop_front();
    Take(request, *port);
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

void ClientSession::Take(const Request& request, PortCore& port) {
  Answer answer = AnswerRequest(request, port.state);
  if (answer.close) {
    // Answered, and closed once that answer and those before it went out.
    CloseAfterReply("asked to close");
    requests_.clear();
    Send(RenderAnswer(answer));
    return;
  }
  if (answer.blocks.empty()) {
    Send(RenderAnswer(answer));
    return;
  }
  waiting_ = std::move(answer);
  SubmitBlocks(port, waiting_.blocks, waiting_.modeName,
               [this](std::size_t, const platform::SerialWriteResult& result) { OnBlockDone(result); });
}

void ClientSession::OnBlockDone(const platform::SerialWriteResult& result) {
  waiting_.code = ReportCode(result);
  Send(RenderAnswer(waiting_));
  Process();
  Read();
  LeaveIfDone();
}

}  // namespace ft757::net
