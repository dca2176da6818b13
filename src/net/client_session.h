#pragma once
// One client of the control port (its life: net/connection.h): its requests
// read a line at a time and answered in order, one request of a line after
// the other, a set's answer and the next request held back until the set's
// blocks went out, its answers queued up to a bound. A line begun and not
// ended within the limit closes the connection.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include <asio/ip/tcp.hpp>

#include "net/connection.h"
#include "net/line_reader.h"
#include "net/request_parser.h"
#include "net/server.h"

namespace ft757::net {

class ClientSession final : public Connection {
 public:
  ClientSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port,
                const ServerLimits& limits);

 private:
  void OnInput(std::string_view bytes) override;
  void OnInputEnded() override;
  void Process() override;
  bool MayRead() const override;
  void OnRequestTimedOut() override;
  // The next line's requests into requests_; false when no whole line is there.
  bool NextLine();
  void Take(const Request& request, PortCore& port);
  void OnBlockDone(const platform::SerialWriteResult& result);

  LineReader reader_;
  std::deque<Request> requests_;  // the rest of the line being answered
  Answer waiting_;                // the set whose blocks are out, answered once they went
};

}  // namespace ft757::net
