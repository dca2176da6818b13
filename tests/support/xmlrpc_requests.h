#pragma once
// The XML-RPC port's two client families as they are seen on the wire, for
// the unit and end-to-end tests and the benchmark: their requests byte for
// byte, the answer they read and the value in it. Header only, so that the
// Windows build's unit tests have it too.

#include <string>
#include <vector>

namespace ft757::testing {

// The modem program's own client: "Content-Type", "Content-Length", its
// processing instruction after the declaration and LF in the body. `params`
// is the <params> element or empty.
inline std::string ModemRequest(const std::string& method, const std::string& params = "") {
  const std::string body = "<?xml version=\"1.0\"?>\n<?clientid=\"fldigi 27618\"?>\n<methodCall><methodName>" + method +
                           "</methodName>\n" + params + "</methodCall>\n";
  return "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\nContent-Type: text/xml\r\n"
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The rig library's FLRig model: "Content-type", "Content-length", its
// processing instruction and CR LF in the body.
inline std::string LibraryRequest(const std::string& method, const std::string& params = "") {
  const std::string body = "<?xml version=\"1.0\"?>\r\n<?clientid=\"hamlib(30373)\"?>\r\n<methodCall><methodName>" +
                           method + "</methodName>\r\n" + params + "</methodCall>\r\n";
  return "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\nContent-type: text/xml\r\n"
         "Content-length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// <params> with one <value> holding `value` ("<double>7074000</double>").
inline std::string OneParam(const std::string& value) {
  return "<params><param><value>" + value + "</value></param></params>";
}

// The whole answer to a call whose value is `value` ("<i4>0</i4>", "USB").
inline std::string XmlRpcAnswer(const std::string& value) {
  const std::string body = "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value>" + value +
                           "</value></param></params></methodResponse>\n";
  return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         body;
}

// The value of an answer's one <param> as it came ("<i4>0</i4>",
// "14074000"); empty for anything else.
inline std::string AnsweredValue(const std::string& answer) {
  const std::string open = "<methodResponse><params><param><value>";
  const std::string close = "</value></param></params></methodResponse>\n";
  const std::size_t start = answer.find(open);
  const std::size_t end = answer.rfind(close);
  if (start == std::string::npos || end == std::string::npos || end < start + open.size()) return {};
  return answer.substr(start + open.size(), end - start - open.size());
}

// Bad input for the port, each with the status line it gets and whether
// the connection is closed after it (where the next request would start is
// not known); a 200 carries a fault. None sends anything.
struct BadHttpInput {
  const char* what;
  std::string bytes;
  std::string statusLine;
  bool closes;
};
inline std::vector<BadHttpInput> BadHttpInputs() {
  const std::string call = "<methodCall><methodName>rig.set_vfo</methodName>" + OneParam("<double>7074000</double>") +
                           "</methodCall>";
  const std::string length = "Content-Length: " + std::to_string(call.size()) + "\r\n";
  const std::string doctype = "<!DOCTYPE x [<!ENTITY a \"b\">]><methodCall/>";
  return {
      {"over 64 KiB", "POST /RPC2 HTTP/1.1\r\nContent-Length: 70000\r\n\r\n" + std::string(70000, ' '),
       "HTTP/1.1 413 Content Too Large", true},
      {"no Content-Length", "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\n\r\n" + call, "HTTP/1.1 400 Bad Request",
       true},
      {"a wrong Content-Length", "POST /RPC2 HTTP/1.1\r\nContent-Length: 7x\r\n\r\n" + call,
       "HTTP/1.1 400 Bad Request", true},
      {"chunked", "POST /RPC2 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n<meth\r\n0\r\n\r\n",
       "HTTP/1.1 501 Not Implemented", true},
      {"GET", "GET /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 405 Method Not Allowed", false},
      {"another path", "POST /cgi-bin/x HTTP/1.1\r\n" + length + "\r\n" + call, "HTTP/1.1 404 Not Found", false},
      {"XML that does not parse", "POST /RPC2 HTTP/1.1\r\nContent-Length: 9\r\n\r\n<methodCa", "HTTP/1.1 200 OK",
       false},
      {"XML that does not parse, on /", "POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n<methodCa", "HTTP/1.1 200 OK",
       false},
      {"a document type",
       "POST /RPC2 HTTP/1.1\r\nContent-Length: " + std::to_string(doctype.size()) + "\r\n\r\n" + doctype,
       "HTTP/1.1 200 OK", false},
  };
}

}  // namespace ft757::testing
