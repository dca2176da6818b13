/*
 * Checks that colour numbers turn into the text-mode attribute byte and back, and that a byte set
 * through SetTextColour is the one the console then writes into the page. It also checks that
 * VideoMode cuts the mode byte down to its low four bits.
 */
#include <gtest/gtest.h>

#include "doubles/test_machine.h"
#include "windows/attributes.h"

namespace ft757::windows {
namespace {

TEST(ColourAttr, BuildsTheAttributeByte) {
  struct Case { int fg, bg, attr; };
  // Foreground 20 on 1 is 4 in the low bits, 0x10 for the background and 0x80 for blink: 0x94.
  const Case cases[] = {
      {15, 5, 0x5F}, {0, 7, 0x70}, {7, 1, 0x17}, {15, 1, 0x1F}, {14, 7, 0x7E}, {8, 1, 0x18}, {0, 0, 0x00},
      {20, 1, 0x94},  // foreground 16-31 blinks
      {15, 8, 0x8F},  // a background above 7 runs into the blink bit
  };
  for (const Case& c : cases) EXPECT_EQ(ColourAttr(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
}

TEST(ColourAttr, SplitsBackIntoTheConsoleColours) {
  // The blink bit comes back as 16 on the foreground: 4 + 16 = 20.
  EXPECT_EQ(AttrForeground(0x94), 20);
  EXPECT_EQ(AttrBackground(0x94), 1);
  EXPECT_EQ(AttrForeground(0x5F), 15);
  EXPECT_EQ(AttrBackground(0x5F), 5);
}

TEST(SetTextColour, ConsoleWritesWithExactlyThatAttributeForEveryByte) {
  testing::TestMachine m;
  Video video(m.page, m.console);
  for (int attr = 0; attr < 256; ++attr) {
    SetTextColour(video, attr);
    m.console.SetCursor(5, 5);
    m.console.Write("x");
    ASSERT_EQ(testing::AttrAt(m.page, 5, 5), attr) << attr;
  }
  SetTextColour(video, 0x07);
  m.console.Clear();
  EXPECT_EQ(testing::AttrAt(m.page, 25, 80), 0x07);
}

TEST(VideoMode, ReturnsTheLowFourBitsOfTheModeByte) {
  testing::TestMachine m;
  Video video(m.page, m.console);
  const std::pair<int, int> cases[] = {{3, 3}, {7, 7}, {0x17, 7}, {0x13, 3}};
  for (auto [mode, expected] : cases) {
    m.page.SetVideoModeByte(static_cast<std::uint8_t>(mode));
    EXPECT_EQ(VideoMode(video), expected) << mode;
  }
}

}  // namespace
}  // namespace ft757::windows
