/*
 * Builds complete HTTP answers as strings. An XML body is made first, from a value or from a fault
 * put together as a struct, and then given its header, since the header states the body's length.
 * Refusals take a separate path with a plain text body and their own status. Nothing here sends or
 * closes: the `close` flags only add the header line, and the caller has to act on it.
 */
#include "net/xmlrpc/xmlrpc_answer.h"

#include "net/xmlrpc/http_request.h"

namespace ft757 {
namespace {

// Strings, nil, arrays and structs are written by AppendValue itself, so the empty default does
// not reach a tag there.
std::string_view TypeTag(XmlRpcValue::Type type) {
  switch (type) {
    case XmlRpcValue::Type::kInt: return "i4";
    case XmlRpcValue::Type::kDouble: return "double";
    case XmlRpcValue::Type::kBoolean: return "boolean";
    case XmlRpcValue::Type::kBase64: return "base64";
    case XmlRpcValue::Type::kDateTime: return "dateTime.iso8601";
    default: return {};
  }
}

// Arrays and structs call this again for each item, so every nested value gets its own value
// element.
void AppendValue(std::string& xml, const XmlRpcValue& value) {
  xml += "<value>";
  switch (value.type) {
    case XmlRpcValue::Type::kString:
      // Untyped: a string, as both client families read it.
      xml += XmlEscaped(value.text);
      break;
    case XmlRpcValue::Type::kNil:
      xml += "<nil/>";
      break;
    case XmlRpcValue::Type::kArray:
      xml += "<array><data>";
      for (const XmlRpcValue& item : value.items) AppendValue(xml, item);
      xml += "</data></array>";
      break;
    case XmlRpcValue::Type::kStruct:
      xml += "<struct>";
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        // Names and items run in parallel by index. An item without a name gets an empty one
        // rather than a read past the end of names.
        xml += "<member><name>" + XmlEscaped(i < value.names.size() ? value.names[i] : std::string()) + "</name>";
        AppendValue(xml, value.items[i]);
        xml += "</member>";
      }
      xml += "</struct>";
      break;
    default: {
      const std::string_view tag = TypeTag(value.type);
      xml.append("<").append(tag).append(">").append(XmlEscaped(value.text)).append("</").append(tag).append(">");
    }
  }
  xml += "</value>";
}

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>\n";
constexpr std::string_view kEnd = "</methodResponse>\n";

}  // namespace

// A single pass over the input, so the "&" of a replacement is not escaped again. Quotes stay as
// they are, which suits character data but not attribute values.
std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (char ch : text) {
    switch (ch) {
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '&': escaped += "&amp;"; break;
      default: escaped += ch;
    }
  }
  return escaped;
}

std::string ResponseBody(const XmlRpcValue& value) {
  std::string xml(kDeclaration);
  xml += "<methodResponse><params><param>";
  AppendValue(xml, value);
  xml += "</param></params>";
  return xml.append(kEnd);
}

std::string FaultBody(int code, std::string_view text) {
  // The names match the items by position: the code goes out as an i4, the text as an untyped
  // string.
  XmlRpcValue fault{XmlRpcValue::Type::kStruct, {}, {XmlRpcValue::Int(code), XmlRpcValue::String(std::string(text))},
                    {"faultCode", "faultString"}};
  std::string xml(kDeclaration);
  xml += "<methodResponse><fault>";
  AppendValue(xml, fault);
  xml += "</fault>";
  return xml.append(kEnd);
}

std::string XmlAnswer(const std::string& body, bool close) {
  // The length counts bytes, not characters, and includes the line end after the closing tag.
  std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\n";
  if (close) answer += "Connection: close\r\n";
  return answer.append("\r\n").append(body);
}

std::string HttpRefusalAnswer(int status, std::string_view reason, bool close) {
  const std::string body = "ft757cat: " + std::string(reason) + "\n";
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + std::string(HttpReasonPhrase(status)) + "\r\n";
  // HTTP requires a 405 to name the methods that are allowed.
  if (status == 405) answer += "Allow: POST\r\n";
  answer += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  if (close) answer += "Connection: close\r\n";
  return answer.append("\r\n").append(body);
}

}  // namespace ft757
