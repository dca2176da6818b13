#pragma once
// The little XML that XML-RPC needs, read into a tree: elements, their text
// with the five entities, character references and CDATA decoded, comments
// and processing instructions passed over. Attributes are read and dropped.
// A document type (and with it every entity of one's own) is refused, and so
// is nesting deeper than a bound, so that no input can make the reader
// recurse or grow without limit. Clients put a processing instruction
// <?clientid="..."?> after the declaration that is not well-formed XML: it
// is passed over unread like any other.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ft757::net {

inline constexpr int kMaxXmlDepth = 32;

struct XmlElement {
  std::string name;
  std::string text;  // every piece of character data directly inside, joined
  std::vector<XmlElement> children;
};

// The document's root element; empty, with why in `error`, when it does not parse.
std::optional<XmlElement> ReadXml(std::string_view document, std::string& error);

// `text` without the blanks (space, tab, CR, LF) before and after it.
std::string_view WithoutBlanks(std::string_view text);

}  // namespace ft757::net
