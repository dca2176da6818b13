#pragma once
// A client's bytes cut into HTTP requests, the way the rig-control clients
// send them: a request line, headers whose names are taken in any case, and
// a body of exactly Content-Length bytes. A request is bounded (64 KiB with
// its headers); chunked bodies are not taken. What will not do is a
// refusal with the status to answer and whether the connection can go on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ft757 {

inline constexpr std::size_t kMaxHttpRequestBytes = 64 * 1024;

struct HttpRequest {
  std::string method;  // "POST"
  std::string target;  // "/RPC2"
  std::string body;
  // HTTP/1.1 keeps the connection unless the client asks to close it; an
  // HTTP/1.0 client has to ask to keep it.
  bool keepAlive = true;
};

struct HttpRefusal {
  int status = 400;    // 400, 404, 405, 413, 501
  std::string reason;  // for the body and the log: "the request has no Content-Length"
  // The request was read whole (a wrong method or path): the next one can
  // follow on the same connection. Otherwise where the next request starts
  // is not known, and the connection is closed after the answer.
  bool keepOpen = false;
};

struct HttpRead {
  std::optional<HttpRequest> request;  // exactly one of the two is set
  std::optional<HttpRefusal> refusal;
};

class HttpRequestReader {
 public:
  explicit HttpRequestReader(std::size_t maxRequestBytes = kMaxHttpRequestBytes) : maxBytes_(maxRequestBytes) {}

  void Feed(std::string_view bytes);
  // The next whole request, or a refusal, or empty until more bytes come.
  // After a refusal that does not keep the connection open, nothing more is
  // read.
  std::optional<HttpRead> Next();
  // Bytes fed and not yet taken.
  std::size_t Buffered() const { return buffer_.size() - start_; }
  // A request has begun and is not yet whole (for the time limit on it).
  bool Partial() const { return Buffered() > 0 && !stopped_; }
  // How many requests (and refusals) were taken so far.
  std::uint64_t Taken() const { return taken_; }

 private:
  std::size_t maxBytes_;
  std::string buffer_;
  std::size_t start_ = 0;
  bool stopped_ = false;
  std::uint64_t taken_ = 0;
};

// "Bad Request", "Not Found", ...: the reason phrase of a status the reader
// can give, and of 200.
std::string_view HttpReasonPhrase(int status);

}  // namespace ft757
