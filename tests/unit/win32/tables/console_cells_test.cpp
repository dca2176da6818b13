// The page as console cells: glyphs, attributes, and the writes that wine
// draws in the right colours.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/text_page.h"
#include "platform/win32/tables/console_cells.h"

namespace ft757::platform::win32 {
namespace {

TEST(ConsoleCells, CarryTheGlyphAndTheAttributeByteAsTheyStand) {
  struct Case {
    std::uint8_t character, attr;
    char16_t glyph;
  };
  const Case cases[] = {
      {'A', 0x17, u'A'},      {0xC9, 0x1F, u'\u2554'}, {0xCD, 0x1F, u'\u2550'}, {0x81, 0x70, u'\u00FC'},
      {0xE1, 0x07, u'\u00DF'}, {0x01, 0x4E, u'\u263A'}, {0x7F, 0x07, u'\u2302'}, {0x00, 0x07, u' '},
      {0xFF, 0xF0, u'\u00A0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.character));
    const ConsoleCell cell = ConsoleCellOf(MakeCell(c.character, c.attr));
    EXPECT_EQ(cell.character, c.glyph);
    EXPECT_EQ(cell.attributes, c.attr);
  }
}

// Wine's terminal output as it behaves: the colours it draws a cell in,
// from the cell it drew before. A change of the foreground to light grey
// resets both colours (the background to black); a background is sent only
// when it differs from the cell before, and never for light grey on black.
struct WineTerminal {
  explicit WineTerminal(std::uint8_t last, std::size_t width)
      : lastAttr(last), fg(last & 0x0F), bg(last >> 4), drawn(width, -1) {}

  void Draw(int col, std::uint8_t attr) {
    if ((attr & 0x0F) != (lastAttr & 0x0F)) {
      if ((attr & 0x0F) == 7) {
        fg = 7, bg = 0;
      } else {
        fg = attr & 0x0F;
      }
    }
    if ((attr & 0xF0) != (lastAttr & 0xF0) && attr != 0x07) bg = attr >> 4;
    lastAttr = attr;
    drawn[static_cast<std::size_t>(col)] = fg + 16 * bg;
  }

  std::uint8_t lastAttr;  // what wine drew last, which the program cannot know
  int fg, bg;             // what the terminal draws in now
  std::vector<int> drawn;  // per cell of the row
};

void Apply(WineTerminal& terminal, const std::vector<Cell>& cells, const std::vector<CellWrite>& writes) {
  for (const CellWrite& write : writes) {
    if (write.bridged) terminal.Draw(write.offset, static_cast<std::uint8_t>(write.bridgeAttr));
    for (int k = 0; k < write.count; ++k) {
      terminal.Draw(write.offset + k, CellAttr(cells[static_cast<std::size_t>(write.offset + k)]));
    }
  }
}

const std::uint8_t kPalette[] = {0x07, 0x17, 0x1F, 0x70, 0x7E, 0x57, 0x5F, 0x47, 0x0F, 0x00, 0x71, 0x27};

TEST(PlanRowWrites, OneCallOnWindows) {
  const std::vector<Cell> row(80, MakeCell(' ', 0x17));
  EXPECT_EQ(PlanRowWrites(row, false), (std::vector<CellWrite>{{0, 80}}));
  EXPECT_TRUE(PlanRowWrites({}, false).empty());
}

TEST(PlanRowWrites, WineDrawsTheBarRowInItsColours) {
  // ║ in 0x1F, blanks in 0x17, the highlighted entry in 0x70, a hot key in
  // 0x1F, then light grey on black as on rows 22-24.
  const std::vector<std::uint8_t> attrs = {0x1F, 0x17, 0x17, 0x70, 0x70, 0x17, 0x1F, 0x17, 0x17, 0x1F, 0x07, 0x07};
  std::vector<Cell> cells;
  for (std::uint8_t attr : attrs) cells.push_back(MakeCell('x', attr));
  for (std::uint8_t before : kPalette) {
    WineTerminal terminal(before, cells.size());
    Apply(terminal, cells, PlanRowWrites(cells, true));
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(terminal.drawn[i], attrs[i]) << "cell " << i << " after 0x" << std::hex << int{before};
    }
  }
  // Written in one call, wine gets the first change to 0x17 wrong.
  WineTerminal plain(0x07, cells.size());
  Apply(plain, cells, {{0, static_cast<int>(cells.size())}});
  EXPECT_NE(plain.drawn[1], 0x17);
}

TEST(PlanRowWrites, WineDrawsAnyRowInItsColours) {
  std::mt19937 random(757);
  for (int trial = 0; trial < 500; ++trial) {
    std::vector<Cell> cells;
    for (int col = 0; col < 80; ++col) cells.push_back(MakeCell(' ', kPalette[random() % std::size(kPalette)]));
    WineTerminal terminal(kPalette[random() % std::size(kPalette)], cells.size());
    const std::vector<CellWrite> writes = PlanRowWrites(cells, true);
    Apply(terminal, cells, writes);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      ASSERT_EQ(terminal.drawn[i], CellAttr(cells[i])) << "trial " << trial << " cell " << i;
    }
    // The writes cover the row once, in order.
    int next = 0;
    for (const CellWrite& write : writes) {
      EXPECT_EQ(write.offset, next);
      next += write.count;
    }
    EXPECT_EQ(next, 80);
  }
}

}  // namespace
}  // namespace ft757::platform::win32
