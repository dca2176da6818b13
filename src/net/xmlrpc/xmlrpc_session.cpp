/*
 * Carries a client's bytes through to answers: input feeds the request reader, Process takes out
 * whole requests, and Take runs each as a rig method. A method without blocks is answered at once.
 * One with blocks is parked in waiting_ until OnBlocksDone answers it and resumes with what was
 * buffered meanwhile. Requests are thus answered in the order they came.
 */
#include "net/xmlrpc/xmlrpc_session.h"

#include <utility>

#include "net/port_core.h"
#include "net/xmlrpc/xmlrpc_answer.h"
#include "net/xmlrpc/xmlrpc_call.h"
#include "platform/program_version.h"
#include "protocol/command_text.h"

namespace ft757::net {

XmlRpcSession::XmlRpcSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port,
                             const XmlRpcLimits& limits, std::shared_ptr<RigFlags> flags)
    : Connection(std::move(socket), std::move(name), std::move(port), limits.maxPendingAnswerBytes,
                 limits.requestTimeout),
      flags_(std::move(flags)) {}

bool XmlRpcSession::MayRead() const {
  // One request at a time: the next is read once this one is answered, so a
  // client that floods waits in its own socket.
  return CurrentPhase() != Phase::kBlocked && reader_.Buffered() <= kMaxHttpRequestBytes;
}

void XmlRpcSession::OnInput(std::string_view bytes) {
  reader_.Feed(bytes);
  Process();
  // Comes after Process, so it sees only what is left once whole requests are taken out.
  WatchRequest(reader_.Partial(), reader_.Taken());
}

void XmlRpcSession::OnRequestTimedOut() {
  const std::string limit = DurationText(RequestLimit());
  CloseAfterReply("no whole request for " + limit, true);
  Send(HttpRefusalAnswer(408, "the request was not whole within " + limit, true));
  LeaveIfDone();
}

void XmlRpcSession::Process() {
  // The port is held weakly and may be gone. The local pointer keeps it alive while the requests
  // are handled.
  std::shared_ptr<PortCore> port = Port();
  if (!port) return;
  // The phase is tested before each request: once it is no longer kReading, the rest stays in
  // reader_.
  while (CurrentPhase() == Phase::kReading) {
    std::optional<HttpRead> read = reader_.Next();
    if (!read) return;
    if (read->refusal) {
      const HttpRefusal& refusal = *read->refusal;
      if (!refusal.keepOpen) {
        CloseAfterReply("refused: " + std::to_string(refusal.status) + " " + refusal.reason, true);
      }
      Send(HttpRefusalAnswer(refusal.status, refusal.reason, !refusal.keepOpen));
      // A refusal that keeps the connection open lets the next request be read in the same loop.
      continue;
    }
    Take(*read->request, *port);
  }
}

void XmlRpcSession::Take(const HttpRequest& request, PortCore& port) {
  // Kept in a member because the answer may be sent only after the blocks went out.
  keepAlive_ = request.keepAlive;
  std::string error;
  const std::optional<MethodCall> call = ReadMethodCall(request.body, error);
  if (!call) {
    Answer(FaultBody(faults::kNotACall, "not an XML-RPC method call: " + error));
    return;
  }
  RigOutcome outcome = RunRigMethod(*call, ViewOf(port.state, *flags_), platform::kProgramVersion);
  if (!outcome.refused.empty()) {
    port.events.Report({ServerEvent::Kind::kSetRefused, Name(), outcome.refused, outcome.refusalOnScreen});
  }
  // Without blocks there is nothing to wait for. Only this path looks at outcome.fault.
  if (outcome.blocks.empty()) {
    Apply(outcome, *flags_);
    Answer(outcome.fault ? FaultBody(outcome.fault->code, outcome.fault->text) : ResponseBody(outcome.answer));
    return;
  }
  // Moved into the session since the completion needs the blocks and the answer after this method
  // has returned.
  waiting_ = std::move(outcome);
  waitingMethod_ = call->name;
  // One sequence: no other block gets between a VFO selected for a set and
  // the set.
  SubmitBlocks(port, waiting_.blocks, {},
               [this](std::size_t sent, const platform::SerialWriteResult& result) { OnBlocksDone(sent, result); });
}

// `sent` counts the blocks that went out and is also the index of the one that failed. With three
// blocks and sent = 1, the second is named as not sent and the first as gone out before it. On
// failure the outcome is not applied, so the port's flags stay as they were.
void XmlRpcSession::OnBlocksDone(std::size_t sent, const platform::SerialWriteResult& result) {
  if (result.Ok()) {
    Apply(waiting_, *flags_);
    Answer(ResponseBody(waiting_.answer));
  } else {
    std::string text =
        waitingMethod_ + ": " + protocol::BlockWords(waiting_.blocks[sent]) + " not sent: " + result.reason;
    for (std::size_t i = 0; i < sent; ++i) {
      text += (i == 0 ? "; went out before it: " : ", ") + protocol::BlockWords(waiting_.blocks[i]);
    }
    Answer(FaultBody(faults::kNotSent, text));
  }
  // The next request may be whole in the buffer already, with no further input coming to set it
  // off, so it is taken up here before more is read.
  Process();
  WatchRequest(reader_.Partial(), reader_.Taken());
  Read();
  LeaveIfDone();
}

// Results and faults both go out this way, so a fault too is an HTTP 200.
void XmlRpcSession::Answer(const std::string& body) {
  if (!keepAlive_) CloseAfterReply("asked to close");
  Send(XmlAnswer(body, !keepAlive_));
}

}  // namespace ft757::net
