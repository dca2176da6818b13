#include <gtest/gtest.h>

#include "platform/alt_keys.h"

namespace ft757 {
namespace {

// Alt with a character is the PC's extended key of the key it sits on.
TEST(AltKeys, AreTheScanCodesOfThePcKeys) {
  const struct {
    char32_t character;
    int scanCode;  // -1: no such key
  } cases[] = {
      {'q', 0x10}, {'p', 0x19}, {'a', 0x1E}, {'l', 0x26}, {'z', 0x2C}, {'m', 0x32}, {'F', 0x21},
      {'X', 0x2D}, {'1', 0x78}, {'9', 0x80}, {'0', 0x81}, {'-', 0x82}, {'=', 0x83}, {'[', 0x1A},
      {';', 0x27}, {'`', 0x29}, {'\\', 0x2B}, {'/', 0x35}, {U'\u00E4', -1}, {' ', -1}, {0, -1},
  };
  for (const auto& c : cases) {
    const std::optional<Key> key = AltKey(c.character);
    if (c.scanCode < 0) {
      EXPECT_FALSE(key.has_value()) << static_cast<unsigned>(c.character);
      continue;
    }
    ASSERT_TRUE(key.has_value()) << static_cast<unsigned>(c.character);
    EXPECT_TRUE(key->Extended());
    EXPECT_EQ(key->scanCode, c.scanCode) << static_cast<unsigned>(c.character);
  }
}

}  // namespace
}  // namespace ft757
