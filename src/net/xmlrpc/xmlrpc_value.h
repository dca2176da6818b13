#pragma once
// An XML-RPC value, as a call brings it and an answer carries it: a scalar
// as its text (an untyped value is a string), or an array or a struct of
// values.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ft757 {

struct XmlRpcValue {
  enum class Type { kString, kInt, kDouble, kBoolean, kBase64, kDateTime, kNil, kArray, kStruct };
  Type type = Type::kString;
  std::string text;                 // a scalar's text as it came or goes: "7074000", "1", "USB"
  std::vector<XmlRpcValue> items;   // an array's values, a struct's members' values
  std::vector<std::string> names;   // a struct's member names, one for each item

  static XmlRpcValue String(std::string text) { return {Type::kString, std::move(text), {}, {}}; }
  static XmlRpcValue Int(long long value) { return {Type::kInt, std::to_string(value), {}, {}}; }
  static XmlRpcValue Array(std::vector<XmlRpcValue> items) { return {Type::kArray, {}, std::move(items), {}}; }
  static XmlRpcValue Strings(const std::vector<std::string>& texts);
};

// A scalar as a whole number: an int, a boolean, a double with nothing after
// its point but zeros ("14071000.000000"), or a string of such ("1");
// empty for anything else.
std::optional<long long> WholeNumber(const XmlRpcValue& value);

}  // namespace ft757
