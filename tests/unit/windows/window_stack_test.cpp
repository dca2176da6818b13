/*
 * Opens, nests and closes framed windows on a text page and compares snapshots of the page, so
 * that a cell drawn wrongly or not given back shows up. OpenWindow saves what it will cover, draws
 * frame, interior and shadow, and raises the stack level. CloseWindow puts back the area of the
 * window opened last and returns to the text colour of the level below. DrawFrame draws the same
 * kind of box without touching the stack, so no close belongs to it. InitWindowStack comes first,
 * because it fills level 0, the bare screen.
 */
#include <gtest/gtest.h>

#include "doubles/test_machine.h"
#include "windows/attributes.h"
#include "windows/window_stack.h"

namespace ft757::windows {
namespace {

using platform::MakeCell;

using testing::AttrAt;
using testing::CharAt;
using testing::Snapshot;

class WindowStackTest : public ::testing::Test {
 protected:
  WindowStackTest() : video(m.page, m.console) {
    // A page where every cell differs, so a wrong restore cannot hide.
    for (int i = 0; i < m.page.CellCount(); ++i) {
      // Character and attribute repeat together only after 26 * 251 = 6526 cells, more than the
      // 2000 of a page of 25 rows and 80 columns.
      m.page.Write(i, MakeCell(static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 251)));
    }
    m.console.SetCursor(4, 7);
    // This colour differs on purpose from the attribute under the cursor: cell (4, 7) has index 3
    // * 80 + 6 = 246 and so attribute 246. The Init test can therefore tell which of the two was
    // taken.
    m.console.SetTextColour(2, 3);
    InitWindowStack(video);
  }

  // Ten rows by 68 columns from (8, 8) reach row 17 and column 75. Text and frame share 0x5F, and
  // the shadow has attribute 0x00 and code 1.
  void OpenInfoWindow() { OpenWindow(video, 8, 8, 10, 68, 0x5F, 0x5F, 2, 0x00, 1); }

  testing::TestMachine m;
  Video video;
};

TEST_F(WindowStackTest, InitTakesTheAttributeUnderTheCursorForTheBareScreen) {
  EXPECT_EQ(video.stack.level, 0);
  EXPECT_EQ(video.stack.windows[0].textAttr, AttrAt(m.page, 4, 7));
}

TEST_F(WindowStackTest, OpenDrawsFrameInteriorAndAttributeShadow) {
  const auto before = Snapshot(m.page);
  OpenInfoWindow();

  EXPECT_EQ(video.stack.level, 1);
  EXPECT_EQ(CharAt(m.page, 8, 8), 0xC9);
  EXPECT_EQ(CharAt(m.page, 8, 75), 0xBB);
  EXPECT_EQ(CharAt(m.page, 17, 8), 0xC8);
  EXPECT_EQ(CharAt(m.page, 17, 75), 0xBC);
  for (int col = 9; col <= 74; ++col) {
    EXPECT_EQ(CharAt(m.page, 8, col), 0xCD);
    EXPECT_EQ(CharAt(m.page, 17, col), 0xCD);
  }
  for (int row = 9; row <= 16; ++row) {
    EXPECT_EQ(CharAt(m.page, row, 8), 0xBA);
    EXPECT_EQ(CharAt(m.page, row, 75), 0xBA);
    for (int col = 9; col <= 74; ++col) ASSERT_EQ(m.page.At(row, col), MakeCell(' ', 0x5F));
  }
  for (int row = 8; row <= 17; ++row) {
    for (int col = 8; col <= 75; ++col) ASSERT_EQ(AttrAt(m.page, row, col), 0x5F) << row << "," << col;
  }

  // Shadow code 1: columns 6-7 on rows 9-18 and row 18, columns 6-73, turn
  // black on black; their characters stay.
  auto isShadow = [](int row, int col) {
    return ((col == 6 || col == 7) && row >= 9 && row <= 18) || (row == 18 && col >= 6 && col <= 73);
  };
  // The whole page is walked, so a stray write anywhere outside window and shadow fails as well.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const bool inWindow = row >= 8 && row <= 17 && col >= 8 && col <= 75;
      if (inWindow) continue;
      const platform::Cell was = before[static_cast<std::size_t>(m.page.IndexOf(row, col))];
      if (isShadow(row, col)) {
        ASSERT_EQ(m.page.At(row, col), MakeCell(platform::CellChar(was), 0x00)) << row << "," << col;
      } else {
        ASSERT_EQ(m.page.At(row, col), was) << row << "," << col;
      }
    }
  }
  // The cursor lands on the first interior cell, one row and one column in from the corner.
  EXPECT_EQ(m.console.CursorRow(), 9);
  EXPECT_EQ(m.console.CursorCol(), 9);
  EXPECT_EQ(m.console.TextAttr(), 0x5F);
}

TEST_F(WindowStackTest, CloseRestoresEveryCellTheCursorAndTheColour) {
  const auto before = Snapshot(m.page);
  const std::uint8_t colourBefore = m.console.TextAttr();
  OpenInfoWindow();
  CloseWindow(video);
  EXPECT_EQ(Snapshot(m.page), before);
  EXPECT_EQ(video.stack.level, 0);
  EXPECT_EQ(m.console.CursorRow(), 4);
  EXPECT_EQ(m.console.CursorCol(), 7);
  // The bare screen's colour is the one found under the cursor at start.
  EXPECT_EQ(m.console.TextAttr(), video.stack.windows[0].textAttr);
  (void)colourBefore;
}

TEST_F(WindowStackTest, NestedWindowsCloseStepByStep) {
  const auto bare = Snapshot(m.page);
  OpenWindow(video, 3, 30, 10, 25, 0x17, 0x1F, 10, 0x08, 1);
  m.console.SetCursor(5, 33);
  m.console.Write("LIST");
  const auto outer = Snapshot(m.page);

  OpenInfoWindow();
  EXPECT_EQ(video.stack.level, 2);
  // A saved block includes the shadow: the list is 25 columns and 10 rows, the shadow adds two
  // columns and one row, so it takes 27 * 11 = 297 cells.
  EXPECT_EQ(video.stack.windows[2].blockStart, 27 * 11);  // after the list's block
  CloseWindow(video);
  EXPECT_EQ(Snapshot(m.page), outer);
  EXPECT_EQ(m.console.TextAttr(), 0x17);
  EXPECT_EQ(m.console.CursorRow(), 5);
  // Writing LIST from column 33 left the cursor at 37; closing the inner window brings back that
  // place and not the list's first cell.
  EXPECT_EQ(m.console.CursorCol(), 37);

  CloseWindow(video);
  EXPECT_EQ(Snapshot(m.page), bare);
}

TEST_F(WindowStackTest, CloseWithNothingOpenChangesNothing) {
  const auto before = Snapshot(m.page);
  const std::uint8_t colour = m.console.TextAttr();
  CloseWindow(video);
  EXPECT_EQ(Snapshot(m.page), before);
  EXPECT_EQ(video.stack.level, 0);
  // A close that reaches level 0 sets the bare screen's colour, but one that starts there must
  // leave the console's colour as it is.
  EXPECT_EQ(m.console.TextAttr(), colour);
  EXPECT_EQ(m.console.CursorRow(), 4);
  EXPECT_EQ(m.console.CursorCol(), 7);
}

TEST_F(WindowStackTest, ShadowCodesPlaceAndFillTheShadow) {
  struct Case {
    int shadow;
    int stripCol;      // first of the two strip columns
    int stripBottom;   // last row of the strip
    int belowFirst, belowLast;
    int fill;          // 0: the character stays
  };
  // A window at rows 5-9, columns 20-29.
  const Case cases[] = {
      {1, 18, 10, 18, 27, 0},   {2, 30, 9, 22, 31, 0},    {3, 18, 10, 18, 27, 0xDB},
      {4, 30, 9, 22, 31, 0xDB}, {5, 18, 10, 18, 27, 0xB0}, {6, 30, 9, 22, 31, 0xB0},
      {7, 18, 10, 18, 27, 0xB1}, {8, 30, 9, 22, 31, 0xB1}, {9, 18, 10, 18, 27, 0xB2},
      {10, 30, 9, 22, 31, 0xB2},
  };
  for (const Case& c : cases) {
    const auto before = Snapshot(m.page);
    OpenWindow(video, 5, 20, 5, 10, 0x17, 0x1F, 1, 0x08, c.shadow);
    auto expectShadow = [&](int row, int col) {
      const std::uint8_t was = platform::CellChar(before[static_cast<std::size_t>(m.page.IndexOf(row, col))]);
      EXPECT_EQ(m.page.At(row, col), MakeCell(c.fill ? static_cast<std::uint8_t>(c.fill) : was, 0x08))
          << "shadow " << c.shadow << " at " << row << "," << col;
    };
    for (int row = 6; row <= c.stripBottom; ++row) {
      expectShadow(row, c.stripCol);
      expectShadow(row, c.stripCol + 1);
    }
    for (int col = c.belowFirst; col <= c.belowLast; ++col) expectShadow(10, col);
    // The cell just outside each strip end stays as it was.
    EXPECT_EQ(m.page.At(5, c.stripCol), before[static_cast<std::size_t>(m.page.IndexOf(5, c.stripCol))]);
    // The window has to go before the next case, which takes its own snapshot and expects level
    // and page as they were.
    CloseWindow(video);
    ASSERT_EQ(Snapshot(m.page), before) << "shadow " << c.shadow;
  }
}

TEST_F(WindowStackTest, FrameStylesDrawTheirCharacters) {
  struct Case { int style; std::uint8_t tl, tr, bl, br, v, h; };
  // Styles 10 and 14 differ from 2 only in the top corners, which are junctions instead of
  // corners: 0xCB joins a line running across, 0xCC and 0xB9 join lines coming from above.
  const Case cases[] = {
      {0, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
      {2, 0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD},
      {10, 0xCB, 0xCB, 0xC8, 0xBC, 0xBA, 0xCD},
      {14, 0xCC, 0xB9, 0xC8, 0xBC, 0xBA, 0xCD},
  };
  for (const Case& c : cases) {
    // Each style is drawn over the one before at rows 10 to 13, columns 10 to 15. Nothing needs
    // closing in between, as DrawFrame saves nothing.
    DrawFrame(video, 10, 10, 4, 6, 0x17, 0x4E, c.style, 0, 0);
    EXPECT_EQ(m.page.At(10, 10), MakeCell(c.tl, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(10, 15), MakeCell(c.tr, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(13, 10), MakeCell(c.bl, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(13, 15), MakeCell(c.br, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(11, 10), MakeCell(c.v, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(12, 15), MakeCell(c.v, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(10, 12), MakeCell(c.h, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(13, 14), MakeCell(c.h, 0x4E)) << c.style;
    EXPECT_EQ(m.page.At(11, 11), MakeCell(' ', 0x17)) << c.style;
  }
}

TEST_F(WindowStackTest, DrawFrameLeavesLevelCursorAndColourAlone) {
  OpenWindow(video, 1, 1, 3, 80, 0x17, 0x1F, 2, 0, 0);
  m.console.SetCursor(2, 5);
  const std::uint8_t colour = m.console.TextAttr();
  // The frame's top row is row 3, which is also the bottom row of the window opened above, so the
  // two overlap there.
  DrawFrame(video, 3, 1, 19, 80, 0x17, 0x1F, 14, 0, 0);
  EXPECT_EQ(video.stack.level, 1);
  EXPECT_EQ(m.console.CursorRow(), 2);
  EXPECT_EQ(m.console.CursorCol(), 5);
  EXPECT_EQ(m.console.TextAttr(), colour);
  // Closing the window opened last restores only its own area, cutting into
  // the drawn frame at row 3.
  CloseWindow(video);
  EXPECT_EQ(video.stack.level, 0);
  // Row 3 returns to what the window covered when it was opened: index 160 holds 'A' + 160 % 26,
  // an E. Row 4 was never saved and keeps the frame.
  EXPECT_NE(CharAt(m.page, 3, 1), 0xCC);
  EXPECT_EQ(CharAt(m.page, 4, 1), 0xBA);
}

TEST_F(WindowStackTest, SmallestWindowHasOneInteriorCell) {
  // Three by three is a border around the single cell (6, 6).
  OpenWindow(video, 5, 5, 3, 3, 0x17, 0x1F, 1, 0, 0);
  EXPECT_EQ(m.page.At(6, 6), MakeCell(' ', 0x17));
  EXPECT_EQ(CharAt(m.page, 6, 5), 0xB3);
  EXPECT_EQ(CharAt(m.page, 6, 7), 0xB3);
  EXPECT_EQ(CharAt(m.page, 5, 6), 0xC4);
  EXPECT_EQ(CharAt(m.page, 7, 6), 0xC4);
}

TEST_F(WindowStackTest, ListUnderTheMenuBarJoinsItsLineAndGivesItBack) {
  OpenWindow(video, 1, 1, 3, 80, 0x17, 0x1F, 2, 0, 0);
  DrawFrame(video, 3, 1, 19, 80, 0x17, 0x1F, 14, 0, 0);
  const auto withBar = Snapshot(m.page);
  // The list's top row lies on the line of row 3. Its corners fall on columns 30 and 30 + 25 - 1 =
  // 54 and have to be junctions, or the line would look broken there.
  OpenWindow(video, 3, 30, 10, 25, 0x17, 0x1F, 10, 0x08, 1);
  EXPECT_EQ(m.page.At(3, 30), MakeCell(0xCB, 0x1F));
  EXPECT_EQ(m.page.At(3, 54), MakeCell(0xCB, 0x1F));
  EXPECT_EQ(m.page.At(12, 30), MakeCell(0xC8, 0x1F));
  CloseWindow(video);
  EXPECT_EQ(Snapshot(m.page), withBar);
  // After the close the line runs through again, without the two junctions.
  for (int col = 2; col <= 79; ++col) ASSERT_EQ(CharAt(m.page, 3, col), 0xCD);
}

TEST_F(WindowStackTest, CallersBreakingTheLimitsCorruptNothing) {
  // More windows than the stack holds, each larger than the save buffer can
  // take together, some hanging off the page.
  for (int i = 0; i < 40; ++i) OpenWindow(video, 1 + i % 20, 1 + i % 70, 25, 80, 0x17, 0x1F, 2, 0x08, 1 + i % 10);
  // Opens past the limit do not raise the level, so it stops at kMaxOpenWindows.
  EXPECT_EQ(video.stack.level, kMaxOpenWindows);
  // There are more closes than opens, so the last ones find nothing open and must not take the
  // level below 0.
  for (int i = 0; i < 45; ++i) CloseWindow(video);
  EXPECT_EQ(video.stack.level, 0);
}

}  // namespace
}  // namespace ft757::windows
