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
  linesEnded_ += static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  unfinished_ = bytes.back() != '\n';
}

std::optional<ClientLine> LineReader::Next() {
  while (true) {
    const std::size_t end = buffer_.find('\n', start_);
    if (end == std::string::npos) {
      if (skipping_) {
        buffer_.clear();
        start_ = 0;
        return std::nullopt;
      }
      // Room for the limit and a CR whose LF has not come yet.
      if (Buffered() <= maxLineBytes_ + 1) return std::nullopt;
      buffer_.clear();
      start_ = 0;
      skipping_ = true;
      return ClientLine{{}, true};
    }
    std::string_view line(buffer_.data() + start_, end - start_);
    start_ = end + 1;
    if (skipping_) {
      skipping_ = false;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > maxLineBytes_) return ClientLine{{}, true};
    return ClientLine{std::string(line), false};
  }
}

}  // namespace ft757::net
