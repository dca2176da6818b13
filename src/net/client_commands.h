#pragma once
// What the network server needs of the program: a way to send a block to the
// radio in turn with every other block, and a place to report what happens
// to clients. The program (the frame) implements both.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/serial_line.h"
#include "protocol/cat_command.h"

namespace ft757 {

class ClientCommands {
 public:
  virtual ~ClientCommands() = default;
  // Queues the set's blocks behind every block from the keys or a client
  // that came before them; they go out in order, none between them, and the
  // first that fails ends them. `modeName` is the client's name for the mode
  // of a mode block when the radio has no mode by that name ("PKTUSB"), to be
  // recorded with it; empty otherwise. `source` names the client
  // ("127.0.0.1:50412", "[::1]:50412") for the trace. `done` is called once,
  // from the io_context's handlers or from inside Submit, with what the serial
  // line reported of the last block tried; a block that was never written
  // (the program ended first) reports an error too. `done` may outlive the
  // client and the server: it does nothing then.
  virtual void Submit(std::span<const CatCommand> blocks, std::string_view modeName, std::string_view source,
                      std::function<void(const SerialWriteResult&)> done) = 0;
};

// What happens to clients. A block that did not go out is the program's to
// report: it knows the port and why.
struct ServerEvent {
  enum class Kind { kConnected, kLeft, kRefused };
  Kind kind = Kind::kConnected;
  std::string client;  // address and port
  // One line for the operator, no line end: "client 127.0.0.1:50412 connected".
  std::string text;
};

class ServerEvents {
 public:
  virtual ~ServerEvents() = default;
  virtual void Report(const ServerEvent& event) = 0;
};

}  // namespace ft757
