/*
 * Makes values from plain texts and reads whole numbers back out of them, strictly: the text must
 * be a number to its last character.
 */
#include "net/xmlrpc/xmlrpc_value.h"

#include <charconv>
#include <string_view>

#include "net/xmlrpc/xml_tree.h"

namespace ft757::net {

XmlRpcValue XmlRpcValue::Strings(const std::vector<std::string>& texts) {
  std::vector<XmlRpcValue> items;
  for (const std::string& text : texts) items.push_back(String(text));
  return Array(std::move(items));
}

std::optional<long long> WholeNumber(const XmlRpcValue& value) {
  using Type = XmlRpcValue::Type;
  if (value.type != Type::kString && value.type != Type::kInt && value.type != Type::kDouble &&
      value.type != Type::kBoolean) {
    return std::nullopt;
  }
  std::string_view text = WithoutBlanks(value.text);
  // from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    // "7.0" and "7." both become 7, while "7.50" stops at the 5.
    for (char ch : text.substr(point + 1)) {
      if (ch != '0') return std::nullopt;
    }
    text = text.substr(0, point);
  }
  long long number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, number);
  // Refuses an empty text (".0" leaves one), a number too large for long long, and leftovers, as
  // in "12a" or "1e3".
  if (text.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return number;
}

}  // namespace ft757::net
