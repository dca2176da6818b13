/*
 * Collects fed bytes in one buffer and cuts requests from its front. Feed appends; Next looks for
 * the blank line that ends the head, reads the request line and headers into a Head, checks the
 * length against the bound and copies the request out once its last byte is there. Until then
 * nothing of the request is taken, and its head is read afresh on the next call. A refusal that
 * closes the connection empties the buffer, and both methods do nothing from then on.
 */
#include "net/xmlrpc/http_request.h"

#include <vector>

#include "net/same_letters.h"

namespace ft757 {
namespace {

// The characters of a method or a header name.
bool TokenChar(char ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(ch) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text) {
    if (!TokenChar(ch)) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The head's lines, each without its LF or CR LF.
std::vector<std::string_view> Lines(std::string_view head) {
  std::vector<std::string_view> lines;
  while (!head.empty()) {
    const std::size_t end = head.find('\n');
    std::string_view line = head.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    head.remove_prefix(end + 1);
  }
  return lines;
}

// Where the head ends (the first byte of the body), or npos while it has not.
std::size_t HeadEnd(std::string_view bytes) {
  // A line end counts with or without its CR, so the blank line shows as LF LF or LF CR LF. In
  // "A\r\n\r\nB" the LF at 2 is followed by CR and LF, and the answer is 5, where B stands.
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
    if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
  }
  return std::string_view::npos;
}

struct Head {
  std::string method;
  std::string path;
  bool http10 = false;
  // Empty when no such header came, which for a POST is not the same as 0.
  std::optional<std::size_t> contentLength;
  bool chunked = false;
  bool askedClose = false;
  bool askedKeepAlive = false;
};

// "close", "keep-alive" among the Connection header's tokens.
void ReadConnection(std::string_view value, Head& head) {
  // "Keep-Alive, close" sets both flags; Next lets close win.
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    const std::string_view token = Trimmed(value.substr(0, comma));
    if (SameLetters(token, "close")) head.askedClose = true;
    if (SameLetters(token, "keep-alive")) head.askedKeepAlive = true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
}

std::optional<std::size_t> ReadLength(std::string_view value, std::size_t most) {
  // Nine digits at most keep the sum below 1,000,000,000, which fits a 32-bit size_t. Leading
  // zeros count as digits, so ten zeros are malformed.
  if (value.empty() || value.size() > 9) return std::nullopt;
  std::size_t length = 0;
  for (char ch : value) {
    if (ch < '0' || ch > '9') return std::nullopt;
    length = length * 10 + static_cast<std::size_t>(ch - '0');
  }
  // Past the bound it is refused as too large, not as malformed.
  return length > most ? most + 1 : length;
}

// The path of an origin-form target ("/RPC2?x" is "/RPC2") or of an
// absolute one ("http://127.0.0.1:12345/RPC2").
std::optional<std::string> TargetPath(std::string_view target) {
  // A target that begins with / is a path even when :// stands in its query. front() is reached
  // only after :// was found, so the target is not empty there.
  if (const std::size_t scheme = target.find("://"); scheme != std::string_view::npos && target.front() != '/') {
    const std::size_t slash = target.find('/', scheme + 3);
    target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
  }
  if (target.empty() || target.front() != '/') return std::nullopt;
  return std::string(target.substr(0, target.find('?')));
}

HttpRefusal Refusal(int status, std::string reason) { return HttpRefusal{status, std::move(reason), false}; }

std::optional<HttpRefusal> ReadRequestLine(std::string_view line, Head& head) {
  const std::size_t first = line.find(' ');
  // A missing first blank is passed on as a missing second, so the test below covers both. A third
  // blank is refused too, which leaves exactly three parts.
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
    return Refusal(400, "the request line is not METHOD PATH HTTP/1.1");
  }
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (!IsToken(method)) return Refusal(400, "the request line is not METHOD PATH HTTP/1.1");
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return Refusal(400, "only HTTP/1.1 and HTTP/1.0 are served");
  const std::optional<std::string> path = TargetPath(target);
  if (!path) return Refusal(400, "the request's path does not begin with /");
  head.method = std::string(method);
  head.path = *path;
  head.http10 = version == "HTTP/1.0";
  return std::nullopt;
}

std::optional<HttpRefusal> ReadHeader(std::string_view line, Head& head, std::size_t most) {
  const std::size_t colon = line.find(':');
  // A line folded onto the one before it is obsolete and refused, as is a
  // blank before the colon: both have been used to smuggle headers.
  if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
    return Refusal(400, "a header line is not NAME: VALUE");
  }
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = Trimmed(line.substr(colon + 1));
  if (SameLetters(name, "Content-Length")) {
    const std::optional<std::size_t> length = ReadLength(value, most);
    if (!length) return Refusal(400, "the Content-Length is not a number of bytes");
    // The same length twice is let through. Two lengths past the bound both became most + 1, so
    // they also compare equal and end as too large.
    if (head.contentLength && *head.contentLength != *length) return Refusal(400, "two different Content-Lengths");
    head.contentLength = length;
  } else if (SameLetters(name, "Transfer-Encoding")) {
    head.chunked = true;
  } else if (SameLetters(name, "Connection")) {
    ReadConnection(value, head);
  }
  return std::nullopt;
}

}  // namespace

void HttpRequestReader::Feed(std::string_view bytes) {
  if (stopped_) return;
  if (start_ > 0) {
    // Taken bytes go before new ones are added, so a long-lived connection does not pile up its
    // old requests. Views into the buffer do not survive this, which is why Next hands out copies.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<HttpRead> HttpRequestReader::Next() {
  if (stopped_) return std::nullopt;
  // Line ends between two requests (some clients end a body with one more
  // than its length says) are passed over.
  while (start_ < buffer_.size() && (buffer_[start_] == '\r' || buffer_[start_] == '\n')) ++start_;
  // A view of buffer_: the lines and header values below point into it, and a closing refusal
  // clears it, so a refusal is returned at once.
  const std::string_view bytes(buffer_.data() + start_, buffer_.size() - start_);
  const auto refuse = [this](HttpRefusal refusal) {
    ++taken_;
    if (!refusal.keepOpen) {
      stopped_ = true;
      buffer_.clear();
      start_ = 0;
    }
    return HttpRead{std::nullopt, std::move(refusal)};
  };
  const std::size_t headEnd = HeadEnd(bytes);
  if (headEnd == std::string_view::npos) {
    // Without a blank line the head could grow without end. At exactly the bound it still waits;
    // one byte more is refused.
    if (bytes.size() > maxBytes_) return refuse(Refusal(413, "the request is larger than 64 KiB"));
    return std::nullopt;
  }
  if (headEnd > maxBytes_) return refuse(Refusal(413, "the request is larger than 64 KiB"));

  const std::vector<std::string_view> lines = Lines(bytes.substr(0, headEnd));
  Head head;
  if (auto refusal = ReadRequestLine(lines.at(0), head)) return refuse(std::move(*refusal));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) break;
    if (auto refusal = ReadHeader(lines[i], head, maxBytes_)) return refuse(std::move(*refusal));
  }
  // Ahead of the length check, so that a chunked POST is told 501 and not that its Content-Length
  // is missing.
  if (head.chunked) return refuse(Refusal(501, "chunked bodies are not taken: send the body with a Content-Length"));
  const bool post = head.method == "POST";
  if (!head.contentLength && post) return refuse(Refusal(400, "the request has no Content-Length"));
  const std::size_t length = head.contentLength.value_or(0);
  // Refused on the announced length, before the body arrives: with a bound of 65536 a length of
  // 70000 was cut to 65537, which is over whatever the head's size.
  if (headEnd + length > maxBytes_) return refuse(Refusal(413, "the request is larger than 64 KiB"));
  if (bytes.size() < headEnd + length) return std::nullopt;

  HttpRequest request;
  request.method = head.method;
  request.target = head.path;
  request.body = std::string(bytes.substr(headEnd, length));
  request.keepAlive = head.http10 ? head.askedKeepAlive && !head.askedClose : !head.askedClose;
  // Moved on before the method and path are judged, so that a refusal that keeps the connection
  // open leaves the next request at the front: a head of 120 bytes and a body of 30 move it by
  // 150.
  start_ += headEnd + length;
  if (!post) {
    return refuse(HttpRefusal{405, "only POST is served here (XML-RPC)", request.keepAlive});
  }
  if (request.target != "/RPC2" && request.target != "/") {
    return refuse(HttpRefusal{404, "the XML-RPC path is /RPC2", request.keepAlive});
  }
  ++taken_;
  return HttpRead{std::move(request), std::nullopt};
}

std::string_view HttpReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

}  // namespace ft757
