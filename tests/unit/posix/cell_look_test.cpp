/*
 * Checks how a PC attribute byte becomes the look of a terminal cell at three colour depths. The
 * colour order is tested alone first, since the expected numbers in the LookOf cases are already
 * in terminal order. Describe turns a look into one line of text, so each case compares every
 * field at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/cell_look.h"

namespace ft757::platform::posix {
namespace {

std::string Describe(const CellLook& look) {
  std::string text = std::to_string(look.foreground) + "/" + std::to_string(look.background);
  if (look.bold) text += " bold";
  if (look.reverse) text += " reverse";
  if (look.underline) text += " underline";
  if (look.blink) text += " blink";
  if (look.invisible) text += " invisible";
  return text;
}

// The PC has blue in bit 0 and red in bit 2, the terminal the reverse; green and the bright bit
// stay. So 11, which is 8+3, becomes 8+6 = 14.
TEST(TerminalColour, PcPaletteOrderBecomesTerminalOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(TerminalColour(pc), expected[pc]) << pc;
}

TEST(LookOf, ShowsTheAttributesOfTheProgram) {
  struct Case {
    int attr;
    ColourDepth depth;
    std::string expected;
  };
  // The low four bits are the foreground, the next three the background, the top one blink. 0x94
  // is red (4, so 1) on blue (1, so 4), blinking. In monochrome a blue background is dropped and
  // only a light grey one reverses; 0x88 shows that invisible wins over blink.
  const Case cases[] = {
      // 16 colours: light grey, white, yellow are 7, 15, 11; blue 4, magenta 5.
      {0x17, ColourDepth::kSixteen, "7/4"},
      {0x1F, ColourDepth::kSixteen, "15/4"},
      {0x5F, ColourDepth::kSixteen, "15/5"},
      {0x70, ColourDepth::kSixteen, "0/7"},
      {0x7E, ColourDepth::kSixteen, "11/7"},
      {0x18, ColourDepth::kSixteen, "8/4"},
      {0x08, ColourDepth::kSixteen, "8/0"},
      {0x94, ColourDepth::kSixteen, "1/4 blink"},
      {0x07, ColourDepth::kSixteen, "7/0"},
      // 8 colours: the bright foregrounds in bold.
      {0x1F, ColourDepth::kEight, "7/4 bold"},
      {0x7E, ColourDepth::kEight, "3/7 bold"},
      {0x08, ColourDepth::kEight, "0/0 bold"},
      {0x17, ColourDepth::kEight, "7/4"},
      {0xCE, ColourDepth::kEight, "3/1 bold blink"},  // yellow on red, blinking
      // Monochrome, as on the monochrome adapter.
      {0x07, ColourDepth::kMonochrome, "-1/-1"},
      {0x17, ColourDepth::kMonochrome, "-1/-1"},
      {0x0F, ColourDepth::kMonochrome, "-1/-1 bold"},
      {0x1F, ColourDepth::kMonochrome, "-1/-1 bold"},
      {0x70, ColourDepth::kMonochrome, "-1/-1 reverse"},
      {0x7E, ColourDepth::kMonochrome, "-1/-1 bold reverse"},
      {0x01, ColourDepth::kMonochrome, "-1/-1 underline"},
      {0x87, ColourDepth::kMonochrome, "-1/-1 blink"},
      {0x00, ColourDepth::kMonochrome, "-1/-1 invisible"},
      {0x08, ColourDepth::kMonochrome, "-1/-1 invisible"},
      {0x88, ColourDepth::kMonochrome, "-1/-1 invisible"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(LookOf(static_cast<std::uint8_t>(c.attr), c.depth)), c.expected)
        << "attr " << c.attr << " depth " << static_cast<int>(c.depth);
  }
}

}  // namespace
}  // namespace ft757::platform::posix
