#pragma once
// The clients' comings and goings as event lines, for a program without a
// screen. A storm of them (a client reconnecting in a loop, a port scan, a
// flood of connections) is summed so that it neither fills the log nor
// buries the lines that matter: the first few in a second are written one
// by one, then one line a second with the counts, until a second passes
// with none.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include "net/client_commands.h"
#include "platform/event_log.h"

namespace ft757::net {

struct EventPace {
  int linesPerSecond = 5;
  std::chrono::milliseconds second{1000};  // shorter in the tests
};

class ClientEventLines final : public ServerEvents {
 public:
  // `log` must outlive this.
  ClientEventLines(asio::io_context& io, platform::EventLog& log, EventPace pace = {});
  // The counts not yet said are said.
  ~ClientEventLines() override;
  ClientEventLines(const ClientEventLines&) = delete;
  ClientEventLines& operator=(const ClientEventLines&) = delete;

  void Report(const ServerEvent& event) override;

 private:
  void StartSecond();
  void OnSecondOver();
  void SayCounts();

  asio::steady_timer second_;
  platform::EventLog& log_;
  EventPace pace_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool inSecond_ = false;
  bool summing_ = false;
  int written_ = 0;  // lines written one by one in this second
  std::size_t connected_ = 0;
  std::size_t left_ = 0;
  std::size_t refused_ = 0;
};

// "412 clients connected, 410 left, 3 refused in the last second"; empty
// when all are 0.
std::string ClientCountsText(std::size_t connected, std::size_t left, std::size_t refused);

}  // namespace ft757::net
