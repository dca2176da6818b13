// The reading of capture-pane output that every end-to-end test relies on.

#include <gtest/gtest.h>

#include <string>

#include "screen_grid.h"

namespace ft757::e2e {
namespace {

// Parses one capture that mixes 16-colour, 256-colour and 24-bit codes, then compares chosen cells
// with a table of expected values.
TEST(ParseCapture, ReadsCharactersAndColoursCellByCell) {
  // As tmux writes it: one SGR per change, state running on across lines.
  const std::string capture =
      "\x1b[1m\x1b[37m\x1b[44m╔═\x1b[0m\x1b[97m\x1b[41mC\x1b[38;5;200m\x1b[48;5;17mD\x1b[39m"
      "\x1b[49m \x1b[7mR\x1b[0mx\n"
      "\x1b[5;30;47mB\x1b[25;22;90;100mb\x1b[38;2;1;2;3mq\n"
      "\n"
      "é";
  // The empty third line must still give a row of default blanks, and the fourth sets no colours
  // itself, so its "é" keeps those the second line ended with.
  const ScreenGrid grid = ParseCapture(capture, 10, 4);

  struct Case {
    int row, col;
    std::string ch;
    // Palette indexes, with 90 to 97 and 100 to 107 read as 8 to 15; a 24-bit colour is expected
    // as kOtherColour.
    int fg, bg;
    bool bold, blink, reverse;
    // Background in the high digit, foreground in the low one, in PC colour order: bold 7 on 4
    // gives 0x1F. Blink sets the top bit, so 0 on 7 gives 0xF0. It is -1 where a colour lies
    // beyond the sixteen.
    int pcAttr;
  };
  const Case cases[] = {
      {1, 1, "╔", 7, 4, true, false, false, 0x1F},
      {1, 2, "═", 7, 4, true, false, false, 0x1F},
      {1, 3, "C", 15, 1, false, false, false, 0x4F},
      {1, 4, "D", 200, 17, false, false, false, -1},
      {1, 5, " ", kDefaultColour, kDefaultColour, false, false, false, 0x07},
      {1, 6, "R", kDefaultColour, kDefaultColour, false, false, true, 0x70},
      {1, 7, "x", kDefaultColour, kDefaultColour, false, false, false, 0x07},
      {1, 8, " ", kDefaultColour, kDefaultColour, false, false, false, 0x07},
      {2, 1, "B", 0, 7, false, true, false, 0xF0},
      {2, 2, "b", 8, 8, false, false, false, 0x88},
      {2, 3, "q", kOtherColour, 8, false, false, false, -1},
      {3, 1, " ", kDefaultColour, kDefaultColour, false, false, false, 0x07},
      {4, 1, "é", kOtherColour, 8, false, false, false, -1},
      {4, 2, " ", kDefaultColour, kDefaultColour, false, false, false, 0x07},
  };
  for (const Case& c : cases) {
    const Cell& cell = grid.At(c.row, c.col);
    const std::string where = "row " + std::to_string(c.row) + " col " + std::to_string(c.col) +
                              ": " + Describe(cell);
    EXPECT_EQ(cell.ch, c.ch) << where;
    EXPECT_EQ(cell.fg, c.fg) << where;
    EXPECT_EQ(cell.bg, c.bg) << where;
    EXPECT_EQ(cell.bold, c.bold) << where;
    EXPECT_EQ(cell.blink, c.blink) << where;
    EXPECT_EQ(cell.reverse, c.reverse) << where;
    EXPECT_EQ(PcAttr(cell), c.pcAttr) << where;
  }
  // Seven characters were written, so three blanks fill the row to its width of 10.
  EXPECT_EQ(grid.RowText(1), "╔═CD Rx   ");
}

TEST(ParseCapture, ShowsTheLineDrawingSetWhereTmuxShiftsToIt) {
  // Shifted out (SO) the letters are lines, across a line end and an SGR
  // reset alike, until shifted back in (SI).
  const ScreenGrid grid = ParseCapture("\x0elqk\n\x1b[0mxax\x0fq\n\x0etu\x0fmj", 4, 3);
  // The same "q" is a line in the first row and a plain letter in the second, after SI.
  EXPECT_EQ(grid.Text(), "┌─┐ \n│▒│q\n├┤mj\n");
}

TEST(ParseCapture, DropsWhatFallsOutsideThePane) {
  // Too wide and too long at once: "ef" is cut rather than wrapped, and the lines "2" and "3" are
  // dropped rather than scrolling the first ones away.
  const ScreenGrid grid = ParseCapture("abcdef\n1\n2\n3\n", 4, 2);
  EXPECT_EQ(grid.Text(), "abcd\n1   \n");
}

}  // namespace
}  // namespace ft757::e2e
