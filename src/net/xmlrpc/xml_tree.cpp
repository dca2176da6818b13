/*
 * Turns a document into a tree of elements in one forward pass over a string view, with one method
 * calling itself for each nested element. The methods of the reader share a cursor: each starts at
 * it and, on success, leaves it just past what it took. A failure stores its reason and returns
 * empty through each level above, so no partial tree comes out. Names and texts are copied into
 * the tree, which therefore does not depend on the document's buffer.
 */
#include "net/xmlrpc/xml_tree.h"

namespace ft757::net {
namespace {

// Bytes from 0x80 up count as name characters, so names in UTF-8 pass without being decoded. The
// cast is needed because char may be signed, which would make those bytes negative.
bool NameChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
         ch == '-' || ch == '.' || ch == ':' || static_cast<unsigned char>(ch) >= 0x80;
}

bool Blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// The leading byte carries the length mark and the top bits, each following byte six more. 0xE9
// takes the second branch: 0xC0 | 3 gives 0xC3, 0x80 | 0x29 gives 0xA9. The caller keeps `code`
// within 0x10FFFF, the most the last branch is used for.
void AppendUtf8(std::string& text, unsigned long code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<XmlElement> Document(std::string& error) {
    // A UTF-8 byte order mark is not a blank, so SkipMisc would stop at it.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    // A closing tag begins with "<" as well and has to be ruled out before Element takes it for an
    // opening one.
    if (!SkipMisc() || !Peek("<") || Peek("</")) return Fail(error, "no root element");
    std::optional<XmlElement> root = Element(1);
    if (!root) return Fail(error, error_);
    // Blanks, comments and processing instructions may follow the root; text or a second element
    // may not.
    if (!SkipMisc() || at_ != text_.size()) return Fail(error, "more after the root element");
    return root;
  }

 private:
  std::optional<XmlElement> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
  }
  bool Failed(std::string why) {
    // The first reason stays. The false returned lets a bool method fail in one statement.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  // Near the end substr gives a shorter piece, which compares unequal, so no length check is
  // needed first. It throws if the cursor is past the end.
  bool Peek(std::string_view what) const { return text_.substr(at_, what.size()) == what; }

  // Passes over everything from `open` to the first `close` after it.
  bool SkipPast(std::string_view close) {
    const std::size_t end = text_.find(close, at_);
    if (end == std::string_view::npos) return Failed("unfinished markup");
    at_ = end + close.size();
    return true;
  }

  // Blanks, comments and processing instructions (the declaration among
  // them) between elements.
  bool SkipMisc() {
    while (true) {
      while (at_ < text_.size() && Blank(text_[at_])) ++at_;
      if (Peek("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (Peek("<!--")) {
        // Comments are tested before the plain "<!" below, which would match them too.
        if (!SkipPast("-->")) return false;
      } else if (Peek("<!")) {
        return Failed("document types and declarations of one's own are not taken");
      } else {
        return true;
      }
    }
  }

  std::string_view Name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  // After the name: attributes, then > or />. True for />.
  std::optional<bool> TagEnd() {
    while (true) {
      while (at_ < text_.size() && Blank(text_[at_])) ++at_;
      if (Peek("/>")) {
        at_ += 2;
        return true;
      }
      if (Peek(">")) {
        ++at_;
        return false;
      }
      // Failed is called for its effect and the comma then yields nullopt. Its false alone would
      // become a filled optional, which here means a tag that ended with ">".
      if (Name().empty()) return Failed("a tag is malformed"), std::nullopt;
      while (at_ < text_.size() && Blank(text_[at_])) ++at_;
      if (!Peek("=")) return Failed("an attribute has no value"), std::nullopt;
      ++at_;
      while (at_ < text_.size() && Blank(text_[at_])) ++at_;
      if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
        return Failed("an attribute value is not quoted"), std::nullopt;
      }
      // The value ends at the next quote of the same kind, so a ">" or the other quote inside it
      // does not end the tag.
      const char quote = text_[at_++];
      const std::size_t end = text_.find(quote, at_);
      if (end == std::string_view::npos) return Failed("unfinished markup"), std::nullopt;
      at_ = end + 1;
    }
  }

  bool Reference(std::string& text) {
    const std::size_t end = text_.find(';', at_);
    // At most nine characters may stand between "&" and ";". That fits the longest needed,
    // #x10FFFF, and also keeps the number below from overflowing: eight decimal or seven hex
    // digits at most.
    if (end == std::string_view::npos || end - at_ > 10) return Failed("a malformed reference");
    const std::string_view name = text_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    constexpr struct {
      std::string_view name;
      char ch;
    } kEntities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : kEntities) {
      if (name == entity.name) {
        text += entity.ch;
        return true;
      }
    }
    // The size test comes first, as name[1] is read next.
    if (name.size() < 2 || name[0] != '#') return Failed("an entity that XML does not define");
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return Failed("a malformed character reference");
    unsigned long code = 0;
    for (char ch : digits) {
      // Stays -1 for a character that is no digit in this base, such as "a" in a decimal
      // reference.
      int digit = -1;
      if (ch >= '0' && ch <= '9') digit = ch - '0';
      if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
      if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
      if (digit < 0) return Failed("a malformed character reference");
      // For #x41 this gives 4, then 4 * 16 + 1 = 65, the letter A.
      code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    }
    // Zero, values past the end of Unicode and the surrogate halves stand for no XML character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return Failed("a character reference to no character");
    }
    AppendUtf8(text, code);
    return true;
  }

  // At "<", inside a document nested `depth` deep.
  std::optional<XmlElement> Element(int depth) {
    // The root has depth 1, so 32 levels are read and the 33rd is refused before it recurses.
    if (depth > kMaxXmlDepth) return Failed("nested too deep"), std::nullopt;
    ++at_;
    XmlElement element;
    element.name = std::string(Name());
    if (element.name.empty()) return Failed("a tag is malformed"), std::nullopt;
    const std::optional<bool> empty = TagEnd();
    if (!empty) return std::nullopt;
    if (*empty) return element;
    // Text around children is joined: an element with "a", a child, then "c" ends up with the text
    // "ac" and one child. Where the child stood between them is not kept.
    while (true) {
      if (at_ >= text_.size()) return Failed("<" + element.name + "> is not closed"), std::nullopt;
      const char ch = text_[at_];
      if (ch == '&') {
        if (!Reference(element.text)) return std::nullopt;
      } else if (ch != '<') {
        // With no markup left, end is npos: substr clamps the huge count to the rest, the cursor
        // goes to the end, and the next round reports the element as not closed.
        const std::size_t end = text_.find_first_of("<&", at_);
        element.text.append(text_.substr(at_, end - at_));
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else if (Peek("<![CDATA[")) {
        // Nine is the length of the opening mark. The content is copied as it stands, so "&" and
        // "<" in it are not decoded. This has to be tried before the general "<!" branch.
        at_ += 9;
        const std::size_t end = text_.find("]]>", at_);
        if (end == std::string_view::npos) return Failed("unfinished markup"), std::nullopt;
        element.text.append(text_.substr(at_, end - at_));
        at_ = end + 3;
      } else if (Peek("<!--")) {
        if (!SkipPast("-->")) return std::nullopt;
      } else if (Peek("<?")) {
        if (!SkipPast("?>")) return std::nullopt;
      } else if (Peek("</")) {
        at_ += 2;
        if (Name() != element.name) return Failed("<" + element.name + "> is closed by another tag"), std::nullopt;
        while (at_ < text_.size() && Blank(text_[at_])) ++at_;
        if (!Peek(">")) return Failed("a tag is malformed"), std::nullopt;
        ++at_;
        return element;
      } else if (Peek("<!")) {
        return Failed("a declaration inside an element"), std::nullopt;
      } else {
        // What is left starts a child. The call returns with the cursor after the child's end,
        // where this loop goes on.
        std::optional<XmlElement> child = Element(depth + 1);
        if (!child) return std::nullopt;
        element.children.push_back(std::move(*child));
      }
    }
  }

  std::string_view text_;
  // Never greater than text_.size(), which the substr calls rely on.
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

std::optional<XmlElement> ReadXml(std::string_view document, std::string& error) {
  return Reader(document).Document(error);
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace ft757::net
