/*
 * Hands the sets of both servers' clients to one transmitter, through a queue. Server handlers
 * call Submit or SubmitSequence, which store the set with its `done` callback; Run or SendNext
 * later takes it out, transmits it and answers through that callback. Refused sets come in through
 * Report and wait in a single slot until Run shows them. The queue has no lock, so handlers and
 * Run must share a thread. Finish answers what is still queued and closes both servers.
 */
#include "run/network_port.h"

#include <cerrno>
#include <span>
#include <utility>

#include "cat/refused_set.h"
#include "net/listener.h"

namespace ft757::run {
namespace {

// Never written: the program ends first.
platform::SerialWriteResult Ended() { return {ECANCELED, "the program ended", 0}; }

std::vector<std::string> EndpointTexts(const net::PortServer& server) {
  std::vector<std::string> addresses;
  for (const asio::ip::tcp::endpoint& endpoint : server.LocalEndpoints()) {
    addresses.push_back(net::EndpointText(endpoint));
  }
  return addresses;
}

}  // namespace

// The servers are declared last, so the queue and flags their callbacks reach through `*this` are
// built before them and destroyed after them.
NetworkPort::NetworkPort(asio::io_context& io, platform::EventLog* eventLog, const protocol::SentState& sent)
    : io_(io), eventLog_(eventLog), server_(io, *this, *this, sent), xmlRpc_(io, *this, *this, sent) {
  if (eventLog_ != nullptr) clientLines_.emplace(io, *eventLog_);
}

NetworkPort::~NetworkPort() { Finish(); }

bool NetworkPort::Listen(const std::vector<net::ListenAddress>& addresses,
                         const std::vector<net::ListenAddress>& xmlRpcAddresses, std::string& error) {
  for (const net::ListenAddress& address : addresses) {
    if (!server_.Listen(address, error)) return false;
  }
  for (const net::ListenAddress& address : xmlRpcAddresses) {
    if (!xmlRpc_.Listen(address, error)) return false;
  }
  return true;
}

void NetworkPort::Start() {
  server_.Start();
  xmlRpc_.Start();
}

std::vector<std::string> NetworkPort::Addresses() const { return EndpointTexts(server_); }

std::vector<std::string> NetworkPort::XmlRpcAddresses() const { return EndpointTexts(xmlRpc_); }

void NetworkPort::Finish(std::chrono::milliseconds grace) {
  if (finished_) return;
  // Set before any callback runs: a set submitted from one, or from a handler run below, is then
  // answered at once instead of joining a queue nobody empties.
  finished_ = true;
  server_.StopAccepting();
  xmlRpc_.StopAccepting();
  std::deque<Pending> unsent;
  std::swap(unsent, pending_);
  for (Pending& pending : unsent) pending.done(0, Ended());
  // The answers are written by the io_context's handlers, which nothing runs
  // any more once the program ends: they are run here, for a while.
  const auto deadline = std::chrono::steady_clock::now() + grace;
  // A stopped io_context runs no handlers until it is restarted, here and after each time it runs
  // out of work in the loop. The deadline is shared: with 1000 ms of grace, an answer that took
  // 300 leaves 700 for the rest.
  io_.restart();
  while ((server_.Answering() || xmlRpc_.Answering()) && std::chrono::steady_clock::now() < deadline) {
    io_.run_one_for(deadline - std::chrono::steady_clock::now());
    if (io_.stopped()) io_.restart();
  }
  server_.Close();
  xmlRpc_.Close();
}

void NetworkPort::UseTransmitter(cat::Transmitter& transmitter) {
  transmitter_ = &transmitter;
  // The callback keeps `this`, so the transmitter must not report failures once this object is
  // gone.
  transmitter.LogFailuresTo([this](std::string_view source, const std::string& line) {
    Log("client " + std::string(source) + ": " + line);
  });
}

void NetworkPort::Submit(const protocol::CatCommand& block, std::string_view modeName, std::string_view source,
                         std::function<void(const platform::SerialWriteResult&)> done) {
  SubmitSequence({block}, modeName, source,
                 [done = std::move(done)](std::size_t, const platform::SerialWriteResult& result) { done(result); });
}

void NetworkPort::SubmitSequence(std::vector<protocol::CatCommand> blocks, std::string_view modeName,
                                 std::string_view source,
                                 std::function<void(std::size_t sent, const platform::SerialWriteResult&)> done) {
  if (finished_) {
    done(0, Ended());
    return;
  }
  if (blocks.empty()) {
    done(0, {});
    return;
  }
  // The names are copied because the set outlives this call, and the views may not.
  pending_.push_back({std::move(blocks), std::string(modeName), std::string(source), std::move(done)});
}

void NetworkPort::Report(const net::ServerEvent& event) {
  if (event.kind != net::ServerEvent::Kind::kSetRefused) {
    if (station_ == nullptr && clientLines_) clientLines_->Report(event);
    return;
  }
  if (transmitter_ != nullptr) transmitter_->Note(event.client, event.text);
  if (station_ == nullptr) {
    // A set that sent nothing is kept like a block not sent: a full log
    // gives up a connection line for it, never it.
    if (eventLog_ != nullptr) eventLog_->Write("client " + event.client + ": " + event.text, platform::LineWeight::kKept);
  } else if (event.onScreen && !showingRefused_ && !refusedToShow_) {
    // The first refusal keeps the slot: of three arriving before Run, the first is shown and the
    // other two are only noted.
    refusedToShow_ = event;
  }
}

void NetworkPort::Log(const std::string& text) {
  if (eventLog_ != nullptr) eventLog_->Write(text, platform::LineWeight::kKept);
}

void NetworkPort::Run() {
  while (SendNext()) {
  }
  if (!refusedToShow_ || showingRefused_ || station_ == nullptr) return;
  // Taken out of the slot first, since Run can be entered again while the window is open; that
  // inner Run still sends sets but opens no second window.
  const net::ServerEvent refused = std::move(*refusedToShow_);
  refusedToShow_.reset();
  // The window waits for a key, and the errands run meanwhile.
  showingRefused_ = true;
  cat::ShowRefusedSet(*station_, refused.client, refused.text);
  showingRefused_ = false;
}

bool NetworkPort::SendNext() {
  // Without a transmitter, sets stay queued until one is given or Finish answers them.
  if (pending_.empty() || transmitter_ == nullptr) return false;
  // Moved to a local that the report callback refers to, so the report has to come before Transmit
  // returns.
  const Pending pending = std::move(pending_.front());
  pending_.pop_front();
  // The blocks of a set go out in one turn: no other block between them.
  transmitter_->Transmit({pending.blocks, pending.source, station_, nullptr,
                          [&pending](const cat::SequenceReport& report) { pending.done(report.sent, report.result); },
                          pending.modeName});
  return true;
}

}  // namespace ft757::run
