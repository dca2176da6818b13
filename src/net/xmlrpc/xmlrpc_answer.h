#pragma once
// The bytes of an answer: an XML-RPC method response or fault in an HTTP
// 200, or an HTTP refusal. One client family takes no status line but
// "HTTP/1.1 200 OK", and reads the body line by line until
// </methodResponse>: the body ends with a line end after it, or that client
// waits for one.

#include <string>
#include <string_view>

#include "net/xmlrpc/xmlrpc_value.h"

namespace ft757 {

// The fault codes this port answers with.
namespace faults {
inline constexpr int kNotAvailable = 1;    // a method this radio cannot do
inline constexpr int kBadParameters = 2;   // parameters missing, of the wrong kind or out of range
inline constexpr int kNotSent = 3;         // the block did not go out on the line
inline constexpr int kNotACall = 4;        // the body is no XML-RPC method call
}  // namespace faults

std::string ResponseBody(const XmlRpcValue& value);
std::string FaultBody(int code, std::string_view text);
// "HTTP/1.1 200 OK", Content-Type: text/xml and the body's length; with
// `close`, Connection: close.
std::string XmlAnswer(const std::string& body, bool close);
// An HTTP error with its reason as a line of plain text.
std::string HttpRefusalAnswer(int status, std::string_view reason, bool close);

// Text as XML character data.
std::string XmlEscaped(std::string_view text);

}  // namespace ft757
