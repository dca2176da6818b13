// Any bytes as what a client of the XML-RPC port sends: the request reader,
// the call reader and the methods must never crash, never hold more than
// the bound, and read the same requests whether the bytes come at once or
// in pieces. Every answer is a whole HTTP answer whose length is right and
// whose body ends in a line end after </methodResponse>.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/xmlrpc/http_request.h"
#include "net/xmlrpc/rig_methods.h"
#include "net/xmlrpc/xmlrpc_answer.h"
#include "net/xmlrpc/xmlrpc_call.h"

namespace {

void Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

void CheckAnswer(const std::string& answer) {
  const std::size_t head = answer.find("\r\n\r\n");
  if (answer.rfind("HTTP/1.1 200 OK\r\n", 0) != 0 || head == std::string::npos) Fail("not a 200 answer");
  const std::string body = answer.substr(head + 4);
  if (answer.find("Content-Length: " + std::to_string(body.size()) + "\r\n") == std::string::npos) {
    Fail("the Content-Length is not the body's");
  }
  constexpr std::string_view kEnd = "</methodResponse>\n";
  if (body.size() < kEnd.size() || body.compare(body.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
    Fail("the body does not end in </methodResponse> and a line end");
  }
}

// What the reader made of the bytes, as text to compare.
std::string Summary(const ft757::HttpRead& read) {
  if (read.refusal) return "refused " + std::to_string(read.refusal->status) + (read.refusal->keepOpen ? "+" : "");
  return read.request->method + " " + read.request->target + " " + read.request->body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte: how many bytes each piece has (1-256).
  const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  ft757::HttpRequestReader whole;
  whole.Feed(bytes);
  std::vector<std::string> atOnce;
  while (auto read = whole.Next()) atOnce.push_back(Summary(*read));

  ft757::HttpRequestReader pieces;
  std::vector<std::string> inPieces;
  ft757::RigView view;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    pieces.Feed(bytes.substr(at, piece));
    if (pieces.Buffered() > ft757::kMaxHttpRequestBytes + piece) Fail("the reader holds more than the bound");
    while (auto read = pieces.Next()) {
      inPieces.push_back(Summary(*read));
      if (!read->request) continue;
      if (read->request->body.size() > ft757::kMaxHttpRequestBytes) Fail("a body over the bound");
      std::string error;
      const auto call = ft757::ReadMethodCall(read->request->body, error);
      if (!call) {
        if (error.empty()) Fail("a call refused without a reason");
        CheckAnswer(ft757::XmlAnswer(ft757::FaultBody(ft757::faults::kNotACall, error), false));
        continue;
      }
      const ft757::RigOutcome outcome = ft757::RunRigMethod(*call, view, "1");
      if (outcome.blocks.size() > 3) Fail("a set of more than three blocks");
      if (!outcome.blocks.empty() && outcome.fault) Fail("a fault that sends");
      CheckAnswer(ft757::XmlAnswer(outcome.fault ? ft757::FaultBody(outcome.fault->code, outcome.fault->text)
                                                 : ft757::ResponseBody(outcome.answer),
                                   false));
      if (outcome.ptt) view.ptt = *outcome.ptt;
    }
  }
  if (atOnce != inPieces) Fail("the requests read in pieces differ from those read at once");
  return 0;
}
