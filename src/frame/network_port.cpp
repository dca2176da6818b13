#include "frame/network_port.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "cat/client_command.h"
#include "cat/port_fault.h"
#include "cat/send_cat_command.h"
#include "platform/escaped_text.h"
#include "protocol/command_text.h"

namespace ft757 {

SerialWriteResult NetworkPort::RecordingLine::Write(std::span<const std::uint8_t> bytes) {
  const SerialWriteResult result = line_->Write(bytes);
  // A failed write leaves the state as it was; bytes that do not read as a block go out
  // unrecorded.
  if (result.Ok()) {
    if (const std::optional<CatCommand> block = ReadBlock(bytes)) RecordSent(state_, *block);
  }
  return result;
}

NetworkPort::NetworkPort(asio::io_context& io, std::FILE* eventLog)
    : eventLog_(eventLog), server_(io, *this, *this, state_) {}

NetworkPort::~NetworkPort() {
  // Closed before the leftover blocks are answered, each with a failure that counts 0 bytes sent.
  server_.Close();
  // Never written: the program ends first.
  const SerialWriteResult ended{ECANCELED, "the program ended", 0};
  for (Pending& pending : pending_) pending.done(ended);
}

bool NetworkPort::Listen(const std::vector<ListenAddress>& addresses, std::string& error) {
  for (const ListenAddress& address : addresses) {
    if (!server_.Listen(address, error)) return false;
  }
  return true;
}

void NetworkPort::Start() { server_.Start(); }

void NetworkPort::UseLine(SerialLine& line, TracedSerialLine* trace) {
  recording_.line_ = &line;
  trace_ = trace;
  if (trace_ != nullptr) trace_->SetSource(std::string(kKeysSource));
}

void NetworkPort::Submit(const CatCommand& block, std::string_view modeName, std::string_view source,
                         std::function<void(const SerialWriteResult&)> done) {
  pending_.push_back({block, std::string(modeName), std::string(source), std::move(done)});
}

void NetworkPort::Report(const ServerEvent& event) {
  if (station_ == nullptr) Log(event.text);
}

void NetworkPort::Log(const std::string& text) {
  if (eventLog_ == nullptr) return;
  std::fputs(("ft757cat: " + EscapeControls(text) + "\n").c_str(), eventLog_);
  std::fflush(eventLog_);
}

void NetworkPort::Run() {
  while (SendNext()) {
  }
}

bool NetworkPort::SendNext() {
  if (pending_.empty()) return false;
  const Pending pending = std::move(pending_.front());
  pending_.pop_front();
  const SerialWriteResult result = Send(pending);
  // The block was recorded as it went out; the client's name of its mode
  // with it, before any other block.
  if (result.Ok() && !pending.modeName.empty()) state_.modeName = pending.modeName;
  // Answered before anything else: a message on the screen waits for a key,
  // the client does not.
  pending.done(result);
  if (!result.Ok()) {
    // With a screen the operator sees it there; without, it is an event.
    if (station_ == nullptr) {
      Log("client " + pending.source + ": " + BlockWords(pending.block) + " not sent on " + recording_.Device() + ": " +
          result.reason);
    } else if (!station_->portFaultShown) {
      ShowPortFault(*station_, result);
    }
  }
  return true;
}

SerialWriteResult NetworkPort::Send(const Pending& pending) {
  // The client is named for this one block only; without the reset below, later blocks from the
  // keys would be traced under its name.
  if (trace_ != nullptr) trace_->SetSource(pending.source);
  const SerialWriteResult result =
      station_ != nullptr ? SendClientBlock(*station_, pending.block) : SendBlock(recording_, pending.block);
  if (trace_ != nullptr) trace_->SetSource(std::string(kKeysSource));
  return result;
}

}  // namespace ft757
