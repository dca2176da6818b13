#pragma once
// An XML-RPC method call read from a request's body: the method's name and
// its parameters. No socket here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/xmlrpc/xmlrpc_value.h"

namespace ft757 {

struct MethodCall {
  std::string name;  // "rig.set_vfo"
  std::vector<XmlRpcValue> params;
};

// Empty, with why in `error`, when the body is no method call: XML that does
// not parse, or another document.
std::optional<MethodCall> ReadMethodCall(std::string_view body, std::string& error);

}  // namespace ft757
