#pragma once
// A client's bytes cut into request lines: LF, CR LF or a CR alone ends a
// line; at the end of the client's sending, a last line without its line
// end is a line too. A line longer than the limit is reported once and the
// rest of it skipped, never held.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ft757::net {

// A line the client sent.
struct ClientLine {
  std::string text;      // without its line end; empty when too long
  bool tooLong = false;  // longer than the limit: to be refused
};

class LineReader {
 public:
  explicit LineReader(std::size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

  void Feed(std::string_view bytes);
  // The client sends no more: what is left after the last line end is the
  // last line.
  void End() { ended_ = true; }
  // The next whole line, or empty until more bytes come.
  std::optional<ClientLine> Next();
  // Bytes fed but not yet taken as lines.
  std::size_t Buffered() const { return buffer_.size() - start_; }
  // Whether the bytes fed end inside a line (one too long included), and
  // how many line ends have been fed: what the time limit of a line watches.
  bool Unfinished() const { return unfinished_; }
  std::uint64_t LinesEnded() const { return linesEnded_; }

 private:
  std::size_t maxLineBytes_;
  std::string buffer_;
  std::size_t start_ = 0;      // where the next line begins in buffer_
  bool skipping_ = false;      // inside the rest of a line too long
  bool ended_ = false;
  bool unfinished_ = false;
  std::uint64_t linesEnded_ = 0;
};

}  // namespace ft757::net
