#pragma once
// The program's network control port: the server on the program's
// io_context and the queue of its clients' sets. The server's handlers only
// queue a set; the sets go out through the transmitter between two waits (for
// a key or in a pause, or of the wait without a screen), one at a time and each
// whole, in the order they came, after every block from the keys that came
// before them. A client's set is answered once its block went out or failed.

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <asio/io_context.hpp>

#include "cat/station.h"
#include "cat/transmitter.h"
#include "net/client_commands.h"
#include "net/client_event_lines.h"
#include "net/listen_address.h"
#include "net/server.h"
#include "net/xmlrpc/xmlrpc_server.h"
#include "platform/errands.h"
#include "platform/event_log.h"
#include "protocol/sent_state.h"

namespace ft757::run {

class NetworkPort final : public net::ClientCommands, public net::ServerEvents, public platform::Errands {
 public:
  // Events are written to `eventLog` (one line each, a storm of connections
  // summed) while no screen is attached; null: not at all. The gets are
  // answered from `sent`, the record the transmitter keeps.
  NetworkPort(asio::io_context& io, platform::EventLog* eventLog, const protocol::SentState& sent);
  // Finishes first.
  ~NetworkPort() override;
  NetworkPort(const NetworkPort&) = delete;
  NetworkPort& operator=(const NetworkPort&) = delete;

  // Binds every address of the line protocol and of the XML-RPC port; false
  // with "127.0.0.1:4532: Address already in use" and the like in `error`.
  // Nothing is accepted before Start().
  bool Listen(const std::vector<net::ListenAddress>& addresses, const std::vector<net::ListenAddress>& xmlRpcAddresses,
              std::string& error);
  void Start();
  // Every address bound, as "127.0.0.1:4532" and "[::1]:4532": the line
  // protocol's, and the XML-RPC port's.
  std::vector<std::string> Addresses() const;
  std::vector<std::string> XmlRpcAddresses() const;
  // The program ends: nothing more is accepted or taken, the sets still
  // queued are answered as not sent, the answers on their way (the set that
  // was in flight among them) are given up to `grace` to reach their
  // clients, and then every connection is closed.
  void Finish(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));

  // The transmitter the sets go out through; a failure without a screen is
  // said in the event log.
  void UseTransmitter(cat::Transmitter& transmitter);
  // The screen the clients' commands are shown on; null: none.
  void Attach(cat::Station* station) { station_ = station; }

  // ClientCommands: queued only; sent by Run() or SendNext().
  void Submit(const protocol::CatCommand& block, std::string_view modeName, std::string_view source,
              std::function<void(const platform::SerialWriteResult&)> done) override;
  // The blocks go out together, in one turn.
  void SubmitSequence(std::vector<protocol::CatCommand> blocks, std::string_view modeName, std::string_view source,
                      std::function<void(std::size_t sent, const platform::SerialWriteResult&)> done) override;
  // ServerEvents: a line in the event log while there is no screen; a set
  // that sent nothing also in the trace.
  void Report(const net::ServerEvent& event) override;
  // Errands: every block queued, in turn, then the refused set the screen
  // is to show.
  bool Waiting() const override { return !pending_.empty() || (refusedToShow_ && !showingRefused_); }
  void Run() override;
  // The first set queued; false when none was.
  bool SendNext();

 private:
  struct Pending {
    std::vector<protocol::CatCommand> blocks;
    std::string modeName;
    std::string source;
    std::function<void(std::size_t sent, const platform::SerialWriteResult&)> done;
  };
  // A line in the event log, written always (never summed).
  void Log(const std::string& text);

  asio::io_context& io_;
  cat::Transmitter* transmitter_ = nullptr;
  cat::Station* station_ = nullptr;
  platform::EventLog* eventLog_;
  std::optional<net::ClientEventLines> clientLines_;
  std::deque<Pending> pending_;
  // One at a time; those that come while it is shown are in the trace only.
  std::optional<net::ServerEvent> refusedToShow_;
  bool showingRefused_ = false;
  bool finished_ = false;
  net::Server server_;
  net::XmlRpcServer xmlRpc_;
};

}  // namespace ft757::run
