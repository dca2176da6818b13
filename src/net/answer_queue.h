#pragma once
// The answers on their way to one client, for the sessions of both network
// ports: queued while a write is under way and written in the order they
// came, one write at a time. A client that does not read its answers is cut
// off once more than the limit of them waits.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <asio/ip/tcp.hpp>

namespace ft757::net {

class AnswerQueue {
 public:
  explicit AnswerQueue(std::size_t limit) : limit_(limit) {}

  // Adds `bytes`; false, with nothing added, when more than the limit would
  // then wait: the client is to be cut off (CutOffText says why).
  bool Add(std::string_view bytes);
  // Hands all that is queued to the socket unless a write is under way;
  // `written` is called once that write ended, after Written().
  void Write(asio::ip::tcp::socket& socket, std::function<void(const asio::error_code&)> written);

  bool Empty() const { return queued_.empty() && writing_.empty(); }
  // "cut off: 64 KiB of answers were waiting for it unread"
  std::string CutOffText() const;

 private:
  std::size_t limit_;
  std::string queued_;   // not yet handed to the socket
  std::string writing_;  // the socket is taking these
};

}  // namespace ft757::net
