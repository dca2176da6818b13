/*
 * Checks that NextCodePoint reads just the first character of a text, and that length 0 with value
 * 0 reports that there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace ft757::platform {
namespace {

TEST(NextCodePoint, ReadsOneCharacterOrNoneAtTheStartOfTheText) {
  // "ber" stands apart because b and e would be read as more digits of the \x escape. C0 80 and C1
  // BF are overlong, and F5 would lead past 0x10FFFF.
  const struct {
    std::string text;
    char32_t value;
    std::size_t length;
  } cases[] = {
      {"A", U'A', 1},
      {"\x1B[", 0x1B, 1},
      {"\xC3\xBC" "ber", U'ü', 2},
      {"\xE2\x94\x80", U'─', 3},
      {"\xF0\x9F\x93\xBB", 0x1F4FB, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      // No character: the caller shows or skips the one byte.
      {"", 0, 0},
      {"\xC3", 0, 0},
      {"\xE2\x94", 0, 0},
      {"\xC3(", 0, 0},
      {"\xBC", 0, 0},
      {"\xC0\x80", 0, 0},
      {"\xC1\xBF", 0, 0},
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xFF", 0, 0},
  };
  for (const auto& c : cases) {
    const CodePoint next = NextCodePoint(c.text);
    EXPECT_EQ(next.length, c.length) << c.text;
    EXPECT_EQ(next.value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace ft757::platform
