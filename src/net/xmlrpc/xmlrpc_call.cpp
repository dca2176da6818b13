/*
 * Reads a method call in two steps: the body becomes an element tree, then the tree is checked and
 * turned into a name and a list of values. Value picks the reading by the element inside it, and
 * Array and Struct call it back for their contents. The first problem writes its reason to `error`
 * and ends the whole read, so a call is returned complete or not at all. Recursion here is bounded
 * by the nesting limit the tree was read under.
 */
#include "net/xmlrpc/xmlrpc_call.h"

#include "net/xmlrpc/xml_tree.h"

namespace ft757::net {
namespace {

using Type = XmlRpcValue::Type;

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The three integer tags share one type, so the width a client named is not kept.
constexpr struct {
  std::string_view tag;
  Type type;
} kScalars[] = {
    {"string", Type::kString},  {"i4", Type::kInt},          {"int", Type::kInt},
    {"i8", Type::kInt},         {"double", Type::kDouble},   {"boolean", Type::kBoolean},
    {"base64", Type::kBase64},  {"dateTime.iso8601", Type::kDateTime}, {"nil", Type::kNil},
};

// Declared ahead because Array and Struct call it and it calls them.
std::optional<XmlRpcValue> Value(const XmlElement& value, std::string& error);

// The one element a <param>, <data>'s value or <member> holds.
const XmlElement* Only(const XmlElement& parent, std::string_view name) {
  // Blanks around the child, as in indented XML, are accepted; other text is not.
  if (parent.children.size() != 1 || parent.children[0].name != name || !Blank(parent.text)) return nullptr;
  return &parent.children[0];
}

std::optional<XmlRpcValue> Array(const XmlElement& array, std::string& error) {
  const XmlElement* data = Only(array, "data");
  // Only has checked the text of the array element; the text directly inside data is checked here.
  if (data == nullptr || !Blank(data->text)) {
    error = "an <array> holds no <data>";
    return std::nullopt;
  }
  XmlRpcValue result{Type::kArray, {}, {}, {}};
  for (const XmlElement& item : data->children) {
    if (item.name != "value") {
      error = "<data> holds <" + item.name + ">";
      return std::nullopt;
    }
    std::optional<XmlRpcValue> value = Value(item, error);
    if (!value) return std::nullopt;
    result.items.push_back(std::move(*value));
  }
  return result;
}

std::optional<XmlRpcValue> Struct(const XmlElement& members, std::string& error) {
  XmlRpcValue result{Type::kStruct, {}, {}, {}};
  if (!Blank(members.text)) {
    error = "text inside a <struct>";
    return std::nullopt;
  }
  for (const XmlElement& member : members.children) {
    const XmlElement* name = nullptr;
    const XmlElement* value = nullptr;
    for (const XmlElement& part : member.children) {
      // The two parts may come in either order. A repeated or unknown part clears both.
      if (part.name == "name" && name == nullptr) name = &part;
      else if (part.name == "value" && value == nullptr) value = &part;
      else name = value = nullptr;
    }
    // The count is needed besides the null tests: with name, name, name, value the second clears
    // both, the third and fourth set them again, and only the size of 4 gives it away.
    if (member.name != "member" || name == nullptr || value == nullptr || member.children.size() != 2) {
      error = "a <struct> member is not <name> and <value>";
      return std::nullopt;
    }
    std::optional<XmlRpcValue> item = Value(*value, error);
    if (!item) return std::nullopt;
    result.names.push_back(name->text);
    result.items.push_back(std::move(*item));
  }
  return result;
}

std::optional<XmlRpcValue> Value(const XmlElement& value, std::string& error) {
  // A value without a type is a string, its blanks and all.
  if (value.children.empty()) return XmlRpcValue::String(value.text);
  // No children was handled above, so this refuses two or more, or a typed value with text beside
  // it.
  if (value.children.size() != 1 || !Blank(value.text)) {
    error = "a <value> holds more than one value";
    return std::nullopt;
  }
  const XmlElement& typed = value.children[0];
  if (typed.name == "array") return Array(typed, error);
  if (typed.name == "struct") return Struct(typed, error);
  for (const auto& scalar : kScalars) {
    // Tags are compared exactly, case included.
    if (typed.name != scalar.tag) continue;
    if (!typed.children.empty()) {
      error = "<" + typed.name + "> holds markup";
      return std::nullopt;
    }
    // The text is kept as it came, blanks included and unchecked: an i4 holding "abc" passes here,
    // and WholeNumber is what turns it down.
    return XmlRpcValue{scalar.type, typed.text, {}, {}};
  }
  error = "<" + typed.name + "> is no XML-RPC type";
  return std::nullopt;
}

}  // namespace

std::optional<MethodCall> ReadMethodCall(std::string_view body, std::string& error) {
  const std::optional<XmlElement> root = ReadXml(body, error);
  if (!root) return std::nullopt;
  if (root->name != "methodCall") {
    error = "the body is no <methodCall>";
    return std::nullopt;
  }
  MethodCall call;
  // These two flags enforce the order: one methodName, then at most one params. Anything repeated,
  // early or unknown falls to the last branch. A call without params is accepted and has an empty
  // list.
  bool named = false;
  bool withParams = false;
  for (const XmlElement& part : root->children) {
    if (part.name == "methodName" && !named && part.children.empty()) {
      call.name = std::string(WithoutBlanks(part.text));
      named = true;
    } else if (part.name == "params" && named && !withParams) {
      withParams = true;
      for (const XmlElement& param : part.children) {
        // Only is asked just for a param element, so another element and a param with the wrong
        // content both give null and share one error.
        const XmlElement* value = param.name == "param" ? Only(param, "value") : nullptr;
        if (value == nullptr) {
          error = "a <param> holds no single <value>";
          return std::nullopt;
        }
        std::optional<XmlRpcValue> read = Value(*value, error);
        if (!read) return std::nullopt;
        call.params.push_back(std::move(*read));
      }
    } else {
      error = "<methodCall> holds <" + part.name + "> out of place";
      return std::nullopt;
    }
  }
  // Catches a missing methodName as well as one that holds nothing but blanks.
  if (!named || call.name.empty()) {
    error = "the call names no method";
    return std::nullopt;
  }
  return call;
}

}  // namespace ft757::net
