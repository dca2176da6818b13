#pragma once
// What the network server needs of the program: a way to send a block to the
// radio in turn with every other block, and a place to report what happens
// to clients. The program (its NetworkPort) implements both.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_line.h"
#include "protocol/cat_command.h"

namespace ft757::net {

class ClientCommands {
 public:
  virtual ~ClientCommands() = default;
  // Queues the block behind every block from the keys or a client that came
  // before it. `modeName` is the client's name for the mode of a mode block
  // when the radio has no mode by that name ("PKTUSB"), to be recorded with
  // it; empty otherwise. `source` names the client ("127.0.0.1:50412", "[::1]:50412")
  // for the trace. `done` is called once, from the io_context's handlers or
  // from inside Submit, with what the serial line reported; a block that was
  // never written (the program ended first) reports an error too. `done` may
  // outlive the client and the server: it does nothing then.
  virtual void Submit(const protocol::CatCommand& block, std::string_view modeName, std::string_view source,
                      std::function<void(const platform::SerialWriteResult&)> done) = 0;
  // Queues a short sequence of blocks that go out one right after the other,
  // no other block between them, and stops at the first that fails (a set on
  // the VFO not selected: that VFO, the set, the VFO selected before). `done`
  // is called once, as Submit's, with how many went out whole from the first
  // and what the line reported for the last one tried; `modeName` as
  // Submit's, for its mode block. This default hands each block to Submit
  // once the one before went out, which keeps their order but not others'
  // blocks from between them.
  virtual void SubmitSequence(std::vector<protocol::CatCommand> blocks, std::string_view modeName,
                              std::string_view source,
                              std::function<void(std::size_t sent, const platform::SerialWriteResult&)> done);
};

// What happens to clients. A block that did not go out is the program's to
// report: it knows the port and why.
struct ServerEvent {
  // kSetRefused: a client's set that sends nothing (a mode the radio does
  // not have, say), for the trace and the log.
  enum class Kind { kConnected, kLeft, kRefused, kSetRefused };
  Kind kind = Kind::kConnected;
  std::string client;  // address and port
  // One line for the operator, no line end: "client 127.0.0.1:50412
  // connected"; for kSetRefused the set and why alone, as the trace says it.
  std::string text;
  // A kSetRefused the client program does not show its user (a split that
  // did not switch): the screen says it too.
  bool onScreen = false;
};

class ServerEvents {
 public:
  virtual ~ServerEvents() = default;
  virtual void Report(const ServerEvent& event) = 0;
};

}  // namespace ft757::net
