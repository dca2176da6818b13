/*
 * Holds one client's answers in two strings: new bytes gather in one while the socket sends the
 * other, and they swap when a write starts.
 */
#include "net/answer_queue.h"

#include <utility>

#include <asio/write.hpp>

namespace ft757 {

bool AnswerQueue::Add(std::string_view bytes) {
  // Bytes being written count too; reaching the limit exactly is allowed.
  if (queued_.size() + writing_.size() + bytes.size() > limit_) return false;
  queued_ += bytes;
  return true;
}

void AnswerQueue::Write(asio::ip::tcp::socket& socket, std::function<void(const asio::error_code&)> written) {
  if (!writing_.empty() || queued_.empty()) return;
  std::swap(writing_, queued_);
  asio::async_write(socket, asio::buffer(writing_),
                    [this, written = std::move(written)](const asio::error_code& error, std::size_t) {
                      // Cleared before the callback, so that the callback can start the next
                      // write.
                      writing_.clear();
                      written(error);
                    });
}

std::string AnswerQueue::CutOffText() const {
  return "cut off: " + std::to_string(limit_ / 1024) + " KiB of answers were waiting for it unread";
}

}  // namespace ft757
