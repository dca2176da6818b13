/*
 * Feeds the main loop a script of keys and checks the screen, the window stack and the serial
 * bytes that result. A script without a quitting key runs dry while the loop still asks for input,
 * which shows as ScriptExhausted or as false from RunMainLoop; that is how a test halts the loop
 * while the program is still running. Screens are captured when the loop waits for a key, so
 * waits[0] is the screen before the first key and waits[1] the one after it. Tests with a table of
 * cases build a new machine and station per case and call StartUp before MainLoop, so no selection
 * or window carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace ft757::screen_program {
namespace {

using platform::CellAttr;
using platform::CellChar;
using platform::Key;

using namespace testing;

// First columns, counted from 1, of four bar entries on row 2. They follow from the bar text:
// "Info" starts at 7, and its 4 letters plus 6 blanks put "Frequenz" at 17. A changed entry or gap
// shifts the columns after it.
constexpr int kInfoCol = 7, kFrequenzCol = 17, kModeCol = 31, kVfoCol = 48;

void ExpectClearedScreen(const platform::TextPage& page) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(CharAt(page, row, col), ' ') << row << "," << col;
      EXPECT_EQ(AttrAt(page, row, col), 0x07) << row << "," << col;
    }
  }
}

using MainLoopTest = FrameTest;

TEST_F(MainLoopTest, WritesTheHintLineAndShowsTheBarOnInfo) {
  RecordWaits();
  EXPECT_FALSE(RunMainLoop({}));
  ASSERT_EQ(waits.size(), 1u);
  for (int col = 1; col <= 80; ++col) {
    // The hint is 39 characters long, so columns 18 to 56 map to indexes 0 to 38. The rest of the
    // row must be blank but in the same colour 0x70.
    const bool inHint = col >= 18 && col <= 56;
    const char expected = inHint ? kHint[static_cast<std::size_t>(col - 18)] : ' ';
    EXPECT_EQ(CellChar(At(waits[0], 25, col)), static_cast<std::uint8_t>(expected)) << col;
    EXPECT_EQ(CellAttr(At(waits[0], 25, col)), 0x70) << col;
  }
  EXPECT_EQ(RowText(m.page, 2, 7, 77), "Info      Frequenz      Betriebsart      VFO A/B      UP/DOWN      Quit");
  for (int col = 7; col <= 10; ++col) EXPECT_TRUE(BarHighlightAt(waits[0], col)) << col;
  EXPECT_FALSE(BarHighlightAt(waits[0], kFrequenzCol));
}

// Escape and "Quit" end at once: no confirmation, nothing sent, the bar's
// window closed and the screen cleared in light grey on black.
TEST_F(MainLoopTest, EscapeAndQuitEndTheProgram) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"Escape", {Escape()}},
      {"q", {Char('q')}},
      {"Q", {Char('Q')}},
      {"End, Return", {End(), Return()}},
      {"Left, Return", {Left(), Return()}},
      {"after the information screen", {Char('i'), Char('x'), Escape()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine fresh;
    cat::Station s(fresh.machine);
    StartUp(s);
    for (Key key : c.keys) fresh.keyboard.Push(key);
    // Has to return by itself: a loop that asked for one more key would throw ScriptExhausted and
    // fail the case.
    MainLoop(s);
    ExpectClearedScreen(fresh.page);
    // StartUp leaves the level at 1 for the bar's window, so 0 means that this window was popped
    // too.
    EXPECT_EQ(s.video.stack.level, 0);
    EXPECT_EQ(fresh.console.TextAttr(), 0x07);
    EXPECT_EQ(fresh.keyboard.Pending(), 0u);
    EXPECT_TRUE(fresh.serial.bytes.empty());
  }
}

// The key that ends the information screen's wait does nothing more.
TEST_F(MainLoopTest, TheKeyEndingTheInformationScreenIsNotABarKey) {
  // On the bar these keys would quit, open an entry or move the highlight, so one that was handled
  // twice would show.
  for (Key key : {Escape(), Char('Q'), Char('q'), Return(), Right()}) {
    SCOPED_TRACE("character " + std::to_string(key.character) + " scan code " + std::to_string(key.scanCode));
    TestMachine fresh;
    cat::Station s(fresh.machine);
    StartUp(s);
    fresh.keyboard.Push({Char('i'), key});
    std::vector<platform::Cell> atBar;
    // Each wait overwrites the snapshot, so after the throw it holds the screen of the last wait,
    // the one on the bar.
    fresh.wait.onAwait = [&] { atBar = Snapshot(fresh.page); };
    EXPECT_THROW(MainLoop(s), ScriptExhausted);
    EXPECT_EQ(s.video.stack.level, 1);
    // Selections count from 1, "Info" being 1. Had Right also reached the bar, this would be 2.
    EXPECT_EQ(s.menus.mainMenu.selection, 1);
    EXPECT_EQ(CellAttr(atBar[static_cast<std::size_t>(fresh.page.IndexOf(2, kInfoCol))]), 0x70);
    // Column 74 is the "Q" of "Quit", which must have the plain bar colour.
    EXPECT_EQ(CellAttr(atBar[static_cast<std::size_t>(fresh.page.IndexOf(2, 74))]), 0x1F);
  }
}

TEST_F(MainLoopTest, TheHintMovesRightAfterTheFirstKeyPrompt) {
  RecordWaits();
  EXPECT_FALSE(RunMainLoop({Char('i'), Char('x')}));
  ASSERT_EQ(waits.size(), 3u);  // the bar, the prompt, the bar again
  // The same 39 characters now fill columns 21 to 59, three further right than at the start. The
  // blank check on columns 1 to 20 also proves that the old start at 18 to 20 was wiped.
  EXPECT_EQ(RowText(m.page, 25, 21, 59), kHint);
  EXPECT_EQ(RowText(m.page, 25, 1, 20), std::string(20, ' '));
  EXPECT_EQ(RowText(m.page, 25, 60, 80), std::string(21, ' '));
  for (int col = 21; col <= 59; ++col) EXPECT_EQ(AttrAt(m.page, 25, col), 0x70) << col;
}

TEST_F(MainLoopTest, AfterAFunctionTheBarHighlightsTheEntryChosenLast) {
  struct Case {
    std::vector<Key> keys;
    int col;
  };
  const Case cases[] = {
      {{Char('b'), Escape()}, kModeCol},
      {{Char('v'), Escape()}, kVfoCol},
      {{Char('i'), Return()}, kInfoCol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    TestMachine fresh;
    cat::Station s(fresh.machine);
    StartUp(s);
    for (Key key : c.keys) fresh.keyboard.Push(key);
    std::vector<platform::Cell> atBar;
    fresh.wait.onAwait = [&] { atBar = Snapshot(fresh.page); };
    EXPECT_THROW(MainLoop(s), ScriptExhausted);
    // The list's window is closed again and the bar's is the one left.
    EXPECT_EQ(s.video.stack.level, 1);
    for (int col : {kInfoCol, kFrequenzCol, kModeCol, kVfoCol}) {
      EXPECT_EQ(CellAttr(atBar[static_cast<std::size_t>(fresh.page.IndexOf(2, col))]), col == c.col ? 0x70 : 0x1F)
          << col;
    }
  }
}

// Right in the mode list opens the VFO list without a key; Left from there
// opens the mode list again; Left from the mode list stops on "Frequenz".
TEST_F(MainLoopTest, LeavingAListSidewaysOpensTheNeighbourOrStopsOnTheBar) {
  RecordWaits();
  EXPECT_FALSE(RunMainLoop({Char('b'), Right(), Left(), Left()}));
  // Four keys give five waits: the bar, the mode list, the VFO list, the mode list again, and the
  // bar.
  ASSERT_EQ(waits.size(), 5u);
  // In the mode list (window from column 30), then in the VFO list (from 43).
  EXPECT_EQ(CellChar(At(waits[1], 3, 30)), 0xCB);
  EXPECT_TRUE(BarHighlightAt(waits[1], kModeCol));
  EXPECT_EQ(CellChar(At(waits[2], 3, 43)), 0xCB);
  // The frame's plain line is back at column 30, so the mode list was closed before its neighbour
  // opened and the two do not stack.
  EXPECT_EQ(CellChar(At(waits[2], 3, 30)), 0xCD);
  EXPECT_TRUE(BarHighlightAt(waits[2], kVfoCol));
  EXPECT_FALSE(BarHighlightAt(waits[2], kModeCol));
  EXPECT_EQ(CellChar(At(waits[3], 3, 30)), 0xCB);
  EXPECT_TRUE(BarHighlightAt(waits[3], kModeCol));
  // On the bar, no list open, "Frequenz" highlighted.
  EXPECT_EQ(station.video.stack.level, 1);
  EXPECT_EQ(CellChar(At(waits[4], 3, 30)), 0xCD);
  EXPECT_TRUE(BarHighlightAt(waits[4], kFrequenzCol));
  EXPECT_FALSE(BarHighlightAt(waits[4], kModeCol));
  EXPECT_EQ(station.menus.mainMenu.selection, 2);
  // As many reads as scripted keys: opening the neighbouring list consumed no extra one.
  EXPECT_EQ(m.keyboard.Reads(), 4u);
  EXPECT_TRUE(m.serial.bytes.empty());
}

// RunScreenProgram gets a bare station here, without a StartUp call, because it covers the whole
// run from drawing the frame to clearing the screen.
TEST(RunProgram, StartsAndQuitsWithoutSendingAnything) {
  for (std::vector<Key> keys : {std::vector<Key>{Escape()}, std::vector<Key>{Char('i'), Return(), Char('q')}}) {
    TestMachine m;
    cat::Station station(m.machine);
    for (Key key : keys) m.keyboard.Push(key);
    RunScreenProgram(station);
    ExpectClearedScreen(m.page);
    EXPECT_EQ(station.video.stack.level, 0);
    EXPECT_TRUE(m.serial.bytes.empty());
  }
}

}  // namespace
}  // namespace ft757::screen_program
