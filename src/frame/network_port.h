#pragma once
// The program's network control port: the server on the program's
// io_context, the state of what was sent that answers its gets, and the
// queue of its clients' blocks. The server's handlers only queue a block;
// the blocks go out between two waits (of the keyboard, or of the wait
// without a screen), one at a time and each whole, in the order they came,
// after every block from the keys that came before them. A client's set is
// answered once its block went out or failed.

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <asio/io_context.hpp>

#include "cat/command_trace.h"
#include "cat/station.h"
#include "net/client_commands.h"
#include "net/listen_address.h"
#include "net/sent_state.h"
#include "net/server.h"
#include "platform/errands.h"
#include "platform/serial_line.h"

namespace ft757 {

// The name the trace gives the blocks from the keys.
inline constexpr std::string_view kKeysSource = "keys";

class NetworkPort final : public ClientCommands, public ServerEvents, public Errands {
 public:
  // Events are written to `eventLog` (one line each) while no screen is
  // attached; null: not at all.
  NetworkPort(asio::io_context& io, std::FILE* eventLog);
  ~NetworkPort() override;
  NetworkPort(const NetworkPort&) = delete;
  NetworkPort& operator=(const NetworkPort&) = delete;

  // Binds every address; false with "127.0.0.1:4532: Address already in use"
  // and the like in `error`. Nothing is accepted before Start().
  bool Listen(const std::vector<ListenAddress>& addresses, std::string& error);
  void Start();

  // The line the blocks go out on, from the keys and the clients alike, and
  // the trace (null: none) that names whom each block came from.
  void UseLine(SerialLine& line, TracedSerialLine* trace);
  SerialLine& Line() { return recording_; }
  // The screen the clients' commands are shown on; null: none.
  void Attach(Station* station) { station_ = station; }

  const SentState& State() const { return state_; }

  // ClientCommands: queued only; sent by Run() or SendNext().
  void Submit(const CatCommand& block, std::string_view modeName, std::string_view source,
              std::function<void(const SerialWriteResult&)> done) override;
  // ServerEvents: a line in the event log while there is no screen.
  void Report(const ServerEvent& event) override;
  // Errands: every block queued, in turn.
  bool Waiting() const override { return !pending_.empty(); }
  void Run() override;
  // The first block queued; false when none was.
  bool SendNext();

 private:
  struct Pending {
    CatCommand block;
    std::string modeName;
    std::string source;
    std::function<void(const SerialWriteResult&)> done;
  };
  // Every block that goes out updates the state the gets are answered from.
  class RecordingLine final : public SerialLine {
   public:
    explicit RecordingLine(SentState& state) : state_(state) {}
    SerialWriteResult Write(std::span<const std::uint8_t> bytes) override;
    std::string Device() const override { return line_ != nullptr ? line_->Device() : std::string(); }
    SerialLine* line_ = nullptr;

   private:
    SentState& state_;
  };

  SerialWriteResult Send(const Pending& pending);
  void Log(const std::string& text);

  SentState state_;
  RecordingLine recording_{state_};
  TracedSerialLine* trace_ = nullptr;
  Station* station_ = nullptr;
  std::FILE* eventLog_;
  std::deque<Pending> pending_;
  Server server_;
};

}  // namespace ft757
