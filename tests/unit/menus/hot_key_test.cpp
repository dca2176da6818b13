/*
 * Checks the two functions behind the hot keys: one turns a character code into its capital,
 * umlauts and accented letters included, and the other holds a typed key against the first
 * character of an entry's text, letter case aside.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "menus/hot_key.h"

namespace ft757::menus {
namespace {

struct CapitalCase {
  std::uint8_t in;
  std::uint8_t out;
};

TEST(HotKeyCapital, TurnsTheLettersItKnowsIntoCapitals) {
  const CapitalCase cases[] = {
      {'a', 'A'}, {'q', 'Q'}, {'z', 'Z'},
      {0x84, 0x8E},  // ä Ä
      {0x94, 0x99},  // ö Ö
      {0x81, 0x9A},  // ü Ü
      {0x82, 0x90},  // é É
      {0xA4, 0xA5},  // ñ Ñ
      {0x86, 0x8F},  // å Å
      {0x87, 0x80},  // ç Ç
  };
  for (const CapitalCase& c : cases) EXPECT_EQ(HotKeyCapital(c.in), c.out) << "character 0x" << std::hex << int{c.in};
}

TEST(HotKeyCapital, LeavesEveryOtherCharacterAlone) {
  const std::uint8_t unchanged[] = {
      'A', 'Z', '0', '9', ' ', '/', '@', '[', '`', '{', 0x00, 0x0D, 0x1B, 0x7F,
      0xE1,                    // ß has no capital
      0x8E, 0x99, 0x9A, 0x90,  // capitals stay capitals
      0x80, 0x83, 0x85, 0x88, 0x91, 0xA0, 0xA1, 0xA2, 0xA3, 0xCD, 0xFF,
  };
  for (std::uint8_t c : unchanged) EXPECT_EQ(HotKeyCapital(c), c) << "character 0x" << std::hex << int{c};
}

TEST(HotKeyMatches, ComparesTheFirstCharacterInCapitals) {
  EXPECT_TRUE(HotKeyMatches('v', "VFO A/B"));
  EXPECT_TRUE(HotKeyMatches('V', "vfo"));
  // The literal is split because a hex escape takes in every hex digit that follows it, and the b
  // and e of the word would join it.
  EXPECT_TRUE(HotKeyMatches(0x81, "\x9A" "bersicht"));
  EXPECT_FALSE(HotKeyMatches('F', "VFO A/B"));
  EXPECT_FALSE(HotKeyMatches(' ', ""));
  // An empty text matches nothing, not even code 0, which equals its terminating zero.
  EXPECT_FALSE(HotKeyMatches(0, ""));
}

}  // namespace
}  // namespace ft757::menus
