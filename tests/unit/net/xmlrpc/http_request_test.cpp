// The HTTP requests of the XML-RPC port: both client families' exact bytes,
// whole or in pieces, one after another on one connection, and what is
// refused with which status.

#include <gtest/gtest.h>

#include "net/xmlrpc/http_request.h"
#include "net/xmlrpc/xmlrpc_answer.h"
#include "support/xmlrpc_requests.h"

namespace ft757::net {
namespace {

// Both client families' requests, byte for byte as they send them.
const std::string kLibraryRequest = testing::LibraryRequest("rig.get_vfoA");
const std::string kModemRequest = testing::ModemRequest("rig.set_vfo", testing::OneParam("<double>7074000</double>"));

// Takes reads out until Next() gives nothing, which means that the bytes fed so far hold no
// further finished request. A refusal is collected just like a request, so the caller has to check
// which of the two a read carries.
std::vector<HttpRead> ReadAll(HttpRequestReader& reader) {
  std::vector<HttpRead> reads;
  while (std::optional<HttpRead> read = reader.Next()) reads.push_back(std::move(*read));
  return reads;
}

TEST(HttpRequestReader, TakesBothClientFamiliesWholeAndByteByByte) {
  for (const std::string& request : {kLibraryRequest, kModemRequest}) {
    HttpRequestReader whole;
    // Two copies in one piece: the reader has to find the second request right behind the first
    // one's body, with no pause in the bytes to mark the border.
    whole.Feed(request + request);
    const std::vector<HttpRead> reads = ReadAll(whole);
    ASSERT_EQ(reads.size(), 2u) << request;
    for (const HttpRead& read : reads) {
      ASSERT_TRUE(read.request) << read.refusal->reason;
      EXPECT_EQ(read.request->method, "POST");
      EXPECT_EQ(read.request->target, "/RPC2");
      EXPECT_TRUE(read.request->keepAlive);
      // The body has to run from the XML declaration to the last byte of one copy, so neither a
      // blank line of the headers nor the start of the second copy may end up in it.
      EXPECT_EQ(read.request->body, request.substr(request.find("<?xml")));
    }
    HttpRequestReader pieces;
    std::vector<HttpRead> trickled;
    for (char ch : request) {
      // Checked before each byte goes in, so a request handed out before its last byte fails here
      // on the next turn.
      EXPECT_TRUE(trickled.empty());
      pieces.Feed(std::string_view(&ch, 1));
      for (HttpRead& read : ReadAll(pieces)) trickled.push_back(std::move(read));
      // Unfinished, for the time limit on an unfinished request.
      EXPECT_EQ(pieces.Partial(), trickled.empty());
    }
    ASSERT_EQ(trickled.size(), 1u);
    EXPECT_EQ(trickled[0].request->body, reads[0].request->body);
    // Nothing may stay behind after the request was handed out, or it would be taken for the start
    // of the next one.
    EXPECT_EQ(pieces.Buffered(), 0u);
  }
}

TEST(HttpRequestReader, AnswersBadRequestsWithTheirStatus) {
  const std::string body = "<methodCall><methodName>rig.get_vfo</methodName></methodCall>";
  // The right length for this body, 61 bytes, so that a case built from both differs from a good
  // request only in what it names.
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  const struct {
    const char* what;
    // A std::string rather than a plain literal, because the garbage case holds zero bytes. Its
    // count of 15 is 11 bytes and two line ends.
    std::string bytes;
    int status;
    // True for the two cases whose end is known: the GET has no body, and the wrong path comes
    // with a good Content-Length. What follows them can still be read as a new request.
    bool keepOpen;
  } cases[] = {
      {"another method", "GET /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n", 405, true},
      {"another path", "POST /index.html HTTP/1.1\r\n" + length + "\r\n" + body, 404, true},
      {"no Content-Length", "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\n\r\n" + body, 400, false},
      {"a Content-Length of words", "POST /RPC2 HTTP/1.1\r\nContent-Length: twelve\r\n\r\n" + body, 400, false},
      {"a negative Content-Length", "POST /RPC2 HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400, false},
      {"two Content-Lengths", "POST /RPC2 HTTP/1.1\r\n" + length + "Content-Length: 3\r\n\r\n" + body, 400, false},
      {"a body over 64 KiB", "POST /RPC2 HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", 413, false},
      {"a Content-Length past any bound", "POST /RPC2 HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400,
       false},
      {"headers over 64 KiB", "POST /RPC2 HTTP/1.1\r\nX: " + std::string(70000, 'a'), 413, false},
      {"chunked", "POST /RPC2 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 501, false},
      {"a folded header", "POST /RPC2 HTTP/1.1\r\n" + length + " folded\r\n\r\n" + body, 400, false},
      {"a blank before the colon", "POST /RPC2 HTTP/1.1\r\nContent-Length : 3\r\n\r\nabc", 400, false},
      {"no version", "POST /RPC2\r\n" + length + "\r\n" + body, 400, false},
      {"HTTP/2", "POST /RPC2 HTTP/2.0\r\n" + length + "\r\n" + body, 400, false},
      {"garbage", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 15), 400, false},
  };
  for (const auto& c : cases) {
    HttpRequestReader reader;
    reader.Feed(c.bytes);
    // One call has to be enough even where the request is unfinished. The body of 70000 bytes is
    // never fed, so its 413 must come from the announced length alone, and the header without a
    // line end must be refused for its size.
    const std::optional<HttpRead> read = reader.Next();
    ASSERT_TRUE(read && read->refusal) << c.what;
    // A length of 99999999999999999999 does not fit into 64 bits and gets 400 like one made of
    // words, while 70000 is readable but too large and gets 413.
    EXPECT_EQ(read->refusal->status, c.status) << c.what;
    EXPECT_EQ(read->refusal->keepOpen, c.keepOpen) << c.what;
    EXPECT_FALSE(read->refusal->reason.empty()) << c.what;
    // After a refusal that closes, nothing more is taken.
    if (!c.keepOpen) {
      reader.Feed(kLibraryRequest);
      EXPECT_FALSE(reader.Next()) << c.what;
    }
  }
}

TEST(HttpRequestReader, AfterAWrongPathTheNextRequestIsTaken) {
  HttpRequestReader reader;
  // The refused request's body, the 5 bytes of "hello", must be stepped over. If the reader went
  // on right after the headers, it would see "helloPOST" as the next method.
  reader.Feed("POST /other HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello" + kLibraryRequest);
  const std::vector<HttpRead> reads = ReadAll(reader);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].refusal->status, 404);
  EXPECT_TRUE(reads[1].request);
}

TEST(HttpRequestReader, TheLongestRequestIsTakenAndOneByteMoreRefused) {
  const std::string head = "POST / HTTP/1.1\r\nContent-Length: ";
  for (const std::size_t extra : {0, 1}) {
    std::string request = head + "00000\r\n\r\n";
    // The five zeros hold the place of the real length, so the size measured here, 42 bytes, is
    // that of the final head. The limit covers head and body together: were it 65536, the body
    // that just fits would have 65494 bytes. The sum is right only while the real length also has
    // five digits.
    const std::size_t bodySize = kMaxHttpRequestBytes - request.size() + extra;
    request = head + std::to_string(bodySize) + "\r\n\r\n" + std::string(bodySize, 'x');
    HttpRequestReader reader;
    reader.Feed(request);
    const std::optional<HttpRead> read = reader.Next();
    ASSERT_TRUE(read);
    if (extra == 0) {
      ASSERT_TRUE(read->request) << read->refusal->reason;
      // A bare "/" is accepted as a path as well as "/RPC2".
      EXPECT_EQ(read->request->target, "/");
    } else {
      EXPECT_EQ(read->refusal->status, 413);
    }
  }
}

TEST(HttpRequestReader, KeepsTheConnectionAsTheClientAsks) {
  const struct {
    std::string head;
    // HTTP/1.1 keeps the connection unless told to close it, HTTP/1.0 closes it unless told to
    // keep it. Upper and lower case do not matter, and in a list such as "Keep-Alive, Close" the
    // close wins.
    bool keepAlive;
  } cases[] = {
      {"POST /RPC2 HTTP/1.1\r\nContent-Length: 0\r\n", true},
      {"POST /RPC2 HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n", false},
      {"POST /RPC2 HTTP/1.1\r\nconnection: Keep-Alive, Close\r\nContent-Length: 0\r\n", false},
      {"POST /RPC2 HTTP/1.0\r\nContent-Length: 0\r\n", false},
      {"POST /RPC2 HTTP/1.0\r\nConnection: keep-alive\r\nContent-Length: 0\r\n", true},
  };
  for (const auto& c : cases) {
    HttpRequestReader reader;
    // The added line end makes the blank line that ends the headers. With a Content-Length of 0
    // the request is complete there.
    reader.Feed(c.head + "\r\n");
    const std::optional<HttpRead> read = reader.Next();
    ASSERT_TRUE(read && read->request) << c.head;
    EXPECT_EQ(read->request->keepAlive, c.keepAlive) << c.head;
  }
}

TEST(HttpAnswer, IsTwoHundredOkWithItsLengthAndALineEndAfterTheResponse) {
  const std::string body = ResponseBody(XmlRpcValue::String("14074000"));
  EXPECT_EQ(body,
            "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value>14074000</value></param></params>"
            "</methodResponse>\n");
  // With false no Connection line is written, while the true in the refusal below adds
  // "Connection: close". The refusal's length of 20 counts the "ft757cat: " put before the reason
  // and the line end after it.
  EXPECT_EQ(XmlAnswer(body, false), "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                        std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_EQ(HttpRefusalAnswer(405, "only POST", true),
            "HTTP/1.1 405 Method Not Allowed\r\nAllow: POST\r\nContent-Type: text/plain\r\nContent-Length: 20\r\n"
            "Connection: close\r\n\r\nft757cat: only POST\n");
}

}  // namespace
}  // namespace ft757::net
