#include "frame/network_port.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "cat/client_command.h"
#include "cat/port_fault.h"
#include "cat/refused_set.h"
#include "cat/send_cat_command.h"
#include "protocol/command_text.h"

namespace ft757 {

SerialWriteResult NetworkPort::RecordingLine::Write(std::span<const std::uint8_t> bytes) {
  const SerialWriteResult result = line_->Write(bytes);
  if (result.Ok()) {
    if (const std::optional<CatCommand> block = ReadBlock(bytes)) RecordSent(state_, *block);
  }
  return result;
}

NetworkPort::NetworkPort(asio::io_context& io, EventLog* eventLog)
    : eventLog_(eventLog), server_(io, *this, *this, state_), xmlRpc_(io, *this, *this, state_) {
  if (eventLog_ != nullptr) clientLines_.emplace(io, *eventLog_);
}

NetworkPort::~NetworkPort() {
  server_.Close();
  xmlRpc_.Close();
  // Never written: the program ends first.
  const SerialWriteResult ended{ECANCELED, "the program ended", 0};
  for (Pending& pending : pending_) pending.done(0, ended);
}

bool NetworkPort::Listen(const std::vector<ListenAddress>& addresses,
                         const std::vector<ListenAddress>& xmlRpcAddresses, std::string& error) {
  for (const ListenAddress& address : addresses) {
    if (!server_.Listen(address, error)) return false;
  }
  for (const ListenAddress& address : xmlRpcAddresses) {
    if (!xmlRpc_.Listen(address, error)) return false;
  }
  return true;
}

void NetworkPort::Start() {
  server_.Start();
  xmlRpc_.Start();
}

void NetworkPort::UseLine(SerialLine& line, TracedSerialLine* trace) {
  recording_.line_ = &line;
  trace_ = trace;
  if (trace_ != nullptr) trace_->SetSource(std::string(kKeysSource));
}

void NetworkPort::Submit(const CatCommand& block, std::string_view source,
                         std::function<void(const SerialWriteResult&)> done) {
  pending_.push_back({{block}, std::string(source),
                      [done = std::move(done)](std::size_t, const SerialWriteResult& result) { done(result); }});
}

void NetworkPort::SubmitSequence(std::vector<CatCommand> blocks, std::string_view source,
                                 std::function<void(std::size_t sent, const SerialWriteResult&)> done) {
  if (blocks.empty()) {
    done(0, {});
    return;
  }
  pending_.push_back({std::move(blocks), std::string(source), std::move(done)});
}

void NetworkPort::Report(const ServerEvent& event) {
  if (event.kind != ServerEvent::Kind::kSetRefused) {
    if (station_ == nullptr && clientLines_) clientLines_->Report(event);
    return;
  }
  if (trace_ != nullptr) trace_->Note(event.client, event.text);
  if (station_ == nullptr) {
    if (eventLog_ != nullptr) eventLog_->Write("client " + event.client + ": " + event.text);
  } else if (event.onScreen && !showingRefused_ && !refusedToShow_) {
    refusedToShow_ = event;
  }
}

void NetworkPort::Run() {
  while (SendNext()) {
  }
  if (!refusedToShow_ || showingRefused_ || station_ == nullptr) return;
  const ServerEvent refused = std::move(*refusedToShow_);
  refusedToShow_.reset();
  // The window waits for a key, and the errands run meanwhile.
  showingRefused_ = true;
  ShowRefusedSet(*station_, refused.client, refused.text);
  showingRefused_ = false;
}

bool NetworkPort::SendNext() {
  if (pending_.empty()) return false;
  const Pending pending = std::move(pending_.front());
  pending_.pop_front();
  std::size_t sent = 0;
  SerialWriteResult result;
  for (const CatCommand& block : pending.blocks) {
    result = Send(pending.source, block);
    if (!result.Ok()) break;
    ++sent;
  }
  // Answered before anything else: a message on the screen waits for a key,
  // the client does not.
  pending.done(sent, result);
  if (!result.Ok()) {
    // With a screen the operator sees it there; without, it is an event.
    if (station_ == nullptr) {
      // Always written, never summed.
      if (eventLog_ != nullptr) {
        eventLog_->Write("client " + pending.source + ": " + BlockWords(pending.blocks[sent]) + " not sent on " +
                             recording_.Device() + ": " + result.reason,
                         LineWeight::kKept);
      }
    } else if (!station_->portFaultShown) {
      ShowPortFault(*station_, result);
    }
  }
  return true;
}

SerialWriteResult NetworkPort::Send(const std::string& source, const CatCommand& block) {
  if (trace_ != nullptr) trace_->SetSource(source);
  const SerialWriteResult result = station_ != nullptr ? SendClientBlock(*station_, block) : SendBlock(recording_, block);
  if (trace_ != nullptr) trace_->SetSource(std::string(kKeysSource));
  return result;
}

}  // namespace ft757
