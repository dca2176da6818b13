#pragma once
// The network control port: one acceptor per listening address and a session
// per client, all on the program's io_context. Requests are read a line at a
// time, answered from the state of what was sent, and the sets handed to the
// program as blocks, one request of a client at a time.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "net/client_commands.h"
#include "net/keep_alive.h"
#include "net/listen_address.h"
#include "protocol/sent_state.h"

namespace ft757::net {

struct ServerLimits {
  std::size_t maxClients = 16;
  std::size_t maxLineBytes = 1024;
  // Answers waiting for a client that does not read them; past this it is cut off.
  std::size_t maxPendingAnswerBytes = 64 * 1024;
  // A request line begun and not ended in this time closes the connection.
  std::chrono::milliseconds lineTimeout{30000};
  // On every accepted socket: a peer gone without a word gives up its slot.
  KeepAlive keepAlive{};
};

class Server {
 public:
  // `commands`, `events` and `state` must outlive the server; `state` is read
  // for every get and must be kept up to date by the program.
  Server(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
         ServerLimits limits = {});
  ~Server();  // closes every acceptor and client
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Looks the host up and binds every address it names (SO_REUSEADDR on
  // POSIX, SO_EXCLUSIVEADDRUSE on Windows; IPv6 sockets take IPv6 only).
  // False, with "127.0.0.1:4532: Address already in use" and the like in
  // `error`, when the port cannot be served; nothing is accepted before
  // Start().
  bool Listen(const ListenAddress& address, std::string& error);
  // Begins accepting on every address bound.
  void Start();
  // Stops accepting and closes every client; no event is reported for them.
  void Close();
  // Stops accepting, the clients left as they are.
  void StopAccepting();
  // Whether a client waits for its set's answer or has answers not yet
  // written.
  bool Answering() const;

  // The addresses bound, with the port the system chose for port 0 (tests).
  std::vector<asio::ip::tcp::endpoint> LocalEndpoints() const;
  std::size_t ClientCount() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace ft757::net
