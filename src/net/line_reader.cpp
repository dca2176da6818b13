#include "net/line_reader.h"

#include <algorithm>

namespace ft757::net {

void LineReader::Feed(std::string_view bytes) {
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
  if (bytes.empty()) return;
  // A CR alone ends a line too (a CR LF counts twice: all that matters is
  // that the count goes on).
  linesEnded_ += static_cast<std::uint64_t>(
      std::count_if(bytes.begin(), bytes.end(), [](char ch) { return ch == '\n' || ch == '\r'; }));
  unfinished_ = bytes.back() != '\n' && bytes.back() != '\r';
}

std::optional<ClientLine> LineReader::Next() {
  while (true) {
    std::size_t end = buffer_.find_first_of("\r\n", start_);
    if (end == std::string::npos) {
      if (ended_ && Buffered() > 0) {
        // The last line, ended by the end of the sending.
        end = buffer_.size();
      } else if (skipping_) {
        buffer_.clear();
        start_ = 0;
        return std::nullopt;
      } else {
        if (Buffered() <= maxLineBytes_) return std::nullopt;
        buffer_.clear();
        start_ = 0;
        skipping_ = true;
        return ClientLine{{}, true};
      }
    }
    const std::string_view line(buffer_.data() + start_, end - start_);
    start_ = end < buffer_.size() ? end + 1 : end;
    if (skipping_) {
      skipping_ = false;
      continue;
    }
    // The LF of a CR LF ends an empty line, which holds no request.
    if (line.size() > maxLineBytes_) return ClientLine{{}, true};
    return ClientLine{std::string(line), false};
  }
}

}  // namespace ft757::net
