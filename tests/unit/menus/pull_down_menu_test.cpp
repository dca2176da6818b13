/*
 * Drives PullDownMenu with scripted keys inside an open window and checks what it leaves in the
 * list, in the navigation state and on the screen. The list reports through its selection: the
 * entry number once one is chosen, 0 after Escape, after leaving sideways or when no entry can be
 * marked. A list with selection 0 starts from its default entry; hot keys and sideways moves store
 * a new default, while Return and Escape keep the old one. Entry k stands in screen row 3 + k.
 * Definition and navigation state carry over between runs, so loops reset what a run changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/pull_down_menu.h"
#include "fixture.h"

namespace ft757::menus {
namespace {

using platform::Cell;
using platform::CellAttr;
using platform::CellChar;
using platform::Key;

using namespace testing;

// The mode list in its window: rows 3-12, columns 30-54, the interior in 0x17.
class PullDownTest : public MenuTest {
 protected:
  PullDownTest() {
    windows::OpenWindow(video, 3, 30, 10, 25, 0x17, 0x1F, 10, 8, 1);
    // Left and Right leave a list only while the bar is active; without this they would be
    // ignored.
    navigation.menuBarActive = true;
  }

  // A list is shown in a fresh window, as its callers do after it returned 0.
  void ReopenWindow() {
    windows::CloseWindow(video);
    windows::OpenWindow(video, 3, 30, 10, 25, 0x17, 0x1F, 10, 8, 1);
  }

  bool RunList(std::initializer_list<Key> script) {
    return Run(script, [this] { PullDownMenu(video, m.machine, navigation, list); });
  }

  Cell At(const std::vector<Cell>& screen, int row, int col) const {
    return screen[static_cast<std::size_t>(m.page.IndexOf(row, col))];
  }

  // One interior row of the list window (columns 31-53) cell by cell.
  void ExpectRow(const std::vector<Cell>& screen, int row, const std::string& chars, const std::vector<int>& attrs) const {
    for (int col = 31; col <= 53; ++col) {
      const auto i = static_cast<std::size_t>(col - 31);
      EXPECT_EQ(CellChar(At(screen, row, col)), static_cast<std::uint8_t>(chars[i])) << "row " << row << " col " << col;
      EXPECT_EQ(CellAttr(At(screen, row, col)), attrs[i]) << "row " << row << " col " << col;
    }
  }

  // The whole mode list with the style-1 bar on entry `marked`: every text
  // from column 33, the hot-key letters in 0x1F, the separators blank.
  void ExpectModeList(const std::vector<Cell>& screen, int marked) const {
    const PullDownDefinition mode = ModeList();
    for (int k = 1; k <= 8; ++k) {
      SCOPED_TRACE("entry " + std::to_string(k));
      const std::string& text = mode.items[static_cast<std::size_t>(k)];
      std::string chars(23, ' ');
      // The window has 23 inner columns and the texts 18 or 19 characters. Centring leaves (23 -
      // 19) / 2 = 2 blanks in front, and (23 - 18) / 2 rounds down to 2 as well, so they line up
      // in column 31 + 2 = 33.
      chars.replace(2, text.size(), text);
      std::vector<int> attrs(23, k == marked ? 0x70 : 0x17);
      // Entries 3 and 6 are empty and disabled: they have no letter to colour, and their rows show
      // the window's 0x17, not the disabled colour 0x18.
      if (k != marked && !text.empty()) attrs[2] = 0x1F;
      ExpectRow(screen, 3 + k, chars, attrs);
      // The bar fills columns 31 to 53 and must not overwrite the border on either side.
      EXPECT_EQ(CellChar(At(screen, 3 + k, 30)), 0xBA);
      EXPECT_EQ(CellChar(At(screen, 3 + k, 54)), 0xBA);
    }
  }

  PullDownDefinition list = ModeList();
};

TEST_F(PullDownTest, DrawsTheModeListAndMarksTheFirstEntry) {
  RecordWaits();
  EXPECT_FALSE(RunList({}));
  ASSERT_EQ(waits.size(), 1u);
  ExpectModeList(waits[0], 1);
  EXPECT_EQ(list.selection, 1);
  EXPECT_TRUE(navigation.menuOpen);
}

struct MoveCase {
  int start;
  Key key;
  int expected;
};

TEST_F(PullDownTest, CursorKeysStepOverDisabledEntries) {
  // The mask 11011011 disables 3 and 6: Down from 2 passes over 3 to reach 4, and Up from 7 passes
  // over 6 to reach 5. Down from 8 wraps to 1, and Up from 1 wraps to 8.
  const MoveCase cases[] = {
      {2, Down(), 4}, {4, Up(), 2}, {5, Down(), 7}, {8, Down(), 1}, {1, Up(), 8},
      {1, Down(), 2}, {7, Up(), 5}, {5, Home(), 1}, {2, End(), 8}, {1, Home(), 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + " scan code " + std::to_string(c.key.scanCode));
    ReopenWindow();
    list.selection = c.start;
    waits.clear();
    RecordWaits();
    EXPECT_TRUE(RunList({c.key, Return()}));
    EXPECT_EQ(list.selection, c.expected);
    // One wait comes before the cursor key and one before Return, so the two screens show the mark
    // before and after the move.
    ASSERT_EQ(waits.size(), 2u);
    ExpectModeList(waits[0], c.start);
    ExpectModeList(waits[1], c.expected);
  }
}

TEST_F(PullDownTest, ADisabledEntryIsDrawnInItsOwnColourAndNeverChosen) {
  list = TestList({"Alpha", "Beta", "Gamma"}, "101");
  list.selection = 2;  // starts on the next enabled entry
  RecordWaits();
  EXPECT_FALSE(RunList({Char('b'), Down(), Up()}));
  ASSERT_EQ(waits.size(), 4u);
  // Beta at column 40 (30 + 12 - 2), every cell of it in the disabled colour.
  for (int col = 40; col <= 43; ++col) EXPECT_EQ(CellAttr(At(waits[0], 5, col)), 0x18) << col;
  EXPECT_EQ(RowText(m.page, 5, 40, 43), "Beta");
  EXPECT_EQ(CellAttr(At(waits[0], 6, 31)), 0x70);  // Gamma marked first
  EXPECT_EQ(CellAttr(At(waits[1], 6, 31)), 0x70);  // b did nothing
  EXPECT_EQ(CellAttr(At(waits[2], 4, 31)), 0x70);  // Down wrapped to Alpha
  EXPECT_EQ(CellAttr(At(waits[3], 6, 31)), 0x70);  // Up skipped Beta
  // Column 31 lies left of the text, where the bar would show; 0x17 at all four waits means that
  // it never stood on Beta.
  for (const auto& screen : waits) EXPECT_EQ(CellAttr(At(screen, 5, 31)), 0x17);
}

struct StartCase {
  int selection;
  int defaultEntry;
  int marked;
};

TEST_F(PullDownTest, StartsOnTheFirstEnabledEntryFromTheStartingOne) {
  // A selection other than 0 wins over the default. In {6, 8, 7} entry 6 is disabled, the search
  // goes on to 7, and the default 8 plays no part. In {0, 3, 4} the default 3 is disabled and 4 is
  // the next enabled entry.
  const StartCase cases[] = {
      {0, 1, 1}, {0, 0, 1}, {0, 5, 5}, {0, 3, 4}, {0, 6, 7}, {2, 1, 2}, {3, 1, 4}, {6, 8, 7}, {8, 1, 8},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE("selection " + std::to_string(c.selection) + " default " + std::to_string(c.defaultEntry));
    ReopenWindow();
    list.selection = c.selection;
    list.defaultEntry = c.defaultEntry;
    EXPECT_TRUE(RunList({Return()}));
    EXPECT_EQ(list.selection, c.marked);
    // Passing over a disabled default entry does not change the stored default.
    EXPECT_EQ(list.defaultEntry, c.defaultEntry);
    ExpectModeList(Snapshot(m.page), c.marked);
  }
}

TEST_F(PullDownTest, AListWithNothingEnabledFromTheStartReturnsAtOnceAndDrawsNothing) {
  struct Case {
    PullDownDefinition list;
    int selection;
    int defaultEntry;
  };
  // The search for a start runs to the end of the list and does not wrap: from 3 in 1100 it finds
  // 3 and 4 disabled and gives up, although 1 and 2 are enabled.
  const Case cases[] = {
      {TestList({"Eins", "Zwei", "Drei"}, "000"), 0, 1},
      {TestList({"Eins", "Zwei", "Drei", "Vier"}, "1100"), 3, 1},
      {TestList({"Eins", "Zwei", "Drei", "Vier"}, "1100"), 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.mask + " from " + std::to_string(c.selection) + "/" + std::to_string(c.defaultEntry));
    list = c.list;
    list.selection = c.selection;
    list.defaultEntry = c.defaultEntry;
    navigation.menuOpen = true;
    const std::vector<Cell> before = Snapshot(m.page);
    EXPECT_TRUE(RunList({}));
    EXPECT_EQ(list.selection, 0);
    EXPECT_EQ(list.defaultEntry, 0);
    EXPECT_FALSE(navigation.menuOpen);
    EXPECT_EQ(Snapshot(m.page), before);
    // The count covers the whole test so far, so no earlier case read a key either.
    EXPECT_EQ(m.keyboard.Reads(), 0u);
  }
}

struct HotKeyCase {
  const char* name;
  PullDownDefinition list;
  Key key;
  int chosen;  // 0: nothing happens
};

TEST_F(PullDownTest, HotKeysChooseEnabledEntriesTheHighestNumberedWinning) {
  // The last match wins, unlike on the bar: a matches 1, 3 and 4 and takes 4, or 3 when 4 is
  // disabled. A key whose only match is disabled leaves the list waiting on entry 1.
  const HotKeyCase cases[] = {
      {"u", ModeList(), Char('u'), 2},
      {"N", ModeList(), Char('N'), 5},
      {"f", ModeList(), Char('f'), 8},
      {"l, the marked entry", ModeList(), Char('l'), 1},
      {"x matches nothing", ModeList(), Char('x'), 0},
      {"blank is the first character of no enabled entry", ModeList(), platform::CharKey(' '), 0},
      {"a, all enabled", TestList({"Alpha", "Beta", "anna", "Anker"}, "1111"), Char('a'), 4},
      {"A, the last one disabled", TestList({"Alpha", "Beta", "anna", "Anker"}, "1110"), Char('A'), 3},
      {"b, disabled", TestList({"Alpha", "Beta", "anna", "Anker"}, "1011"), Char('b'), 0},
      {"\x81 matches \x9A", TestList({"Alpha", "\x9A" "ber"}, "11"), platform::CharKey(0x81), 2},
  };
  for (const HotKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReopenWindow();
    list = c.list;
    list.defaultEntry = 1;
    list.selection = 0;
    const bool returned = RunList({c.key});
    EXPECT_EQ(returned, c.chosen != 0);
    EXPECT_EQ(list.selection, c.chosen != 0 ? c.chosen : 1);
    // A hot key stores its entry as the default too, which Return does not.
    EXPECT_EQ(list.defaultEntry, c.chosen != 0 ? c.chosen : 1);
    // Only the chosen row carries the bar; the others show their hot keys again.
    for (int k = 1; k <= list.count; ++k) {
      const bool marked = k == (c.chosen != 0 ? c.chosen : 1);
      // Column 31 is blank in each of these rows and takes its colour from the bar alone, so it
      // tells which row is marked.
      EXPECT_EQ(AttrAt(m.page, 3 + k, 31), marked ? 0x70 : 0x17) << "entry " << k;
    }
  }
}

TEST_F(PullDownTest, AHotKeyPassesOverEarlierMatchesAndRestoresThem) {
  list = TestList({"Anna", "Berta", "Anton"}, "111");
  // Starting on Berta sends the mark from row 5 to row 4 and then to row 6, so two rows have to be
  // restored.
  list.selection = 2;
  EXPECT_TRUE(RunList({Char('a')}));
  EXPECT_EQ(list.selection, 3);
  // Anna (column 40) was marked on the way and is back in its colours.
  EXPECT_EQ(AttrAt(m.page, 4, 31), 0x17);
  EXPECT_EQ(AttrAt(m.page, 4, 40), 0x1F);
  EXPECT_EQ(AttrAt(m.page, 4, 41), 0x17);
  EXPECT_EQ(AttrAt(m.page, 5, 40), 0x1F);
  // The bar covers the hot-key colour as well: the A in column 40 is 0x70 like the rest.
  for (int col = 31; col <= 53; ++col) EXPECT_EQ(AttrAt(m.page, 6, col), 0x70) << col;
}

TEST_F(PullDownTest, ReturnKeepsTheDefaultEntryAndTheNextCallStartsOnTheChosenEntry) {
  // Down goes from 1 to 2, and from there over the disabled 3 to 4.
  EXPECT_TRUE(RunList({Down(), Down(), Return()}));
  EXPECT_EQ(list.selection, 4);
  EXPECT_EQ(list.defaultEntry, 1);
  EXPECT_TRUE(navigation.menuOpen);

  RecordWaits();
  EXPECT_TRUE(RunList({Return()}));
  EXPECT_EQ(list.selection, 4);
  ExpectModeList(waits.at(0), 4);

  // After Escape the list opens on the default entry again.
  EXPECT_TRUE(RunList({Escape()}));
  EXPECT_EQ(list.selection, 0);
  EXPECT_EQ(list.defaultEntry, 1);
  EXPECT_FALSE(navigation.menuOpen);
  ReopenWindow();
  waits.clear();
  EXPECT_FALSE(RunList({}));
  ExpectModeList(waits.at(0), 1);
  EXPECT_TRUE(navigation.menuOpen);
}

TEST_F(PullDownTest, EscapeLeavesTheListAndKeepsTheDefaultEntry) {
  list.selection = 7;
  list.defaultEntry = 2;
  // Up from 7 passes over 6 to 5, and the mark stays there although the selection goes back to 0.
  EXPECT_TRUE(RunList({Up(), Escape()}));
  EXPECT_EQ(list.selection, 0);
  EXPECT_EQ(list.defaultEntry, 2);
  EXPECT_FALSE(navigation.menuOpen);
  ExpectModeList(Snapshot(m.page), 5);
}

TEST_F(PullDownTest, LeftAndRightLeaveSidewaysWhileTheBarIsActive) {
  struct Case {
    Key key;
    int barStep;
  };
  for (const Case& c : {Case{Left(), -1}, Case{Right(), 1}}) {
    SCOPED_TRACE(c.barStep);
    list.selection = 0;
    list.defaultEntry = 1;
    navigation.barStep = 0;
    // Three times Down goes from 1 to 2, 4 and 5. Leaving sideways then clears the selection,
    // stores 5 as the default and puts the direction in barStep; menuOpen stays set, which lets
    // the bar open the neighbouring list at once.
    EXPECT_TRUE(RunList({Down(), Down(), Down(), c.key}));
    EXPECT_EQ(list.selection, 0);
    EXPECT_EQ(list.defaultEntry, 5);
    EXPECT_EQ(navigation.barStep, c.barStep);
    EXPECT_TRUE(navigation.menuOpen);
    ExpectModeList(Snapshot(m.page), 5);  // the mark stays

    waits.clear();
    RecordWaits();
    // Selection 0 and default 5 bring the mark back to the entry it was left on.
    EXPECT_FALSE(RunList({}));
    ExpectModeList(waits.at(0), 5);
    m.wait.onAwait = nullptr;
  }
}

TEST_F(PullDownTest, LeftAndRightDoNothingWhileTheBarIsNotActive) {
  // The fixture sets this flag; with it cleared, Left and Right are passed over like PgUp, F1 and
  // Tab.
  navigation.menuBarActive = false;
  list.selection = 4;
  RecordWaits();
  EXPECT_FALSE(RunList({Left(), Right(), platform::ExtendedKey(platform::keys::kPgUp),
                        platform::ExtendedKey(platform::keys::kF1), platform::CharKey(platform::keys::kTab)}));
  EXPECT_EQ(list.selection, 4);
  EXPECT_EQ(list.defaultEntry, 1);
  EXPECT_EQ(navigation.barStep, 0);
  ASSERT_EQ(waits.size(), 6u);
  for (const auto& screen : waits) EXPECT_EQ(screen, waits[0]);
}

TEST_F(PullDownTest, CharactersAreNotScanCodes) {
  // 'H' 'P' 'G' 'O' 'K' 'M' carry the codes of Up, Down, Home, End, Left and Right.
  list = TestList({"Eins", "Zwei", "Drei"}, "111");
  // The bar is active here, so K or M taken for Left or Right would end the list and set barStep.
  // None of the six letters begins an entry.
  list.selection = 2;
  EXPECT_FALSE(RunList({Char('H'), Char('P'), Char('G'), Char('O'), Char('K'), Char('M')}));
  EXPECT_EQ(list.selection, 2);
  EXPECT_EQ(navigation.barStep, 0);
}

// Style 2 covers the text and one cell on either side; style 3 is the marker
// ═► in the two cells left of the text; other styles mark nothing.
TEST_F(PullDownTest, TheOtherBarStyles) {
  struct Case {
    int style;
    int firstCol;  // of the mark on entry 5 ("N-CW  CW  600 Hz  " at column 33), 0 for none
    int lastCol;
  };
  // Entry 5 has 18 characters in columns 33 to 50, so style 2 reaches from 32 to 51. Style 3
  // leaves the text in its own colours, hot-key letter included.
  for (const Case& c : {Case{2, 32, 51}, Case{3, 31, 32}, Case{0, 0, 0}, Case{7, 0, 0}}) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    list = ModeList();
    list.barStyle = c.style;
    list.selection = 5;
    waits.clear();
    RecordWaits();
    EXPECT_TRUE(RunList({Down(), Return()}));
    EXPECT_EQ(list.selection, 7);
    const std::vector<Cell>& marked = waits.at(0);
    for (int col = 31; col <= 53; ++col) {
      const bool inMark = c.firstCol != 0 && col >= c.firstCol && col <= c.lastCol;
      const int expected = inMark ? 0x70 : (col == 33 ? 0x1F : 0x17);
      EXPECT_EQ(CellAttr(At(marked, 8, col)), expected) << "col " << col;
    }
    if (c.style == 3) {
      EXPECT_EQ(CellChar(At(marked, 8, 31)), 0xCD);
      EXPECT_EQ(CellChar(At(marked, 8, 32)), 0x10);
    }
    // Once the mark has moved on, entry 5 looks as drawn.
    std::string chars(23, ' ');
    chars.replace(2, 18, "N-CW  CW  600 Hz  ");
    std::vector<int> attrs(23, 0x17);
    attrs[2] = 0x1F;
    // For style 3 this also requires that the two marker characters have become blanks again.
    ExpectRow(waits.at(1), 8, chars, attrs);
  }
}

// The VFO list: rows 3-7, columns 43-60; the 8-character entries stand one
// column right of "Split A/B ".
TEST_F(PullDownTest, CentresTextsInTheVfoWindow) {
  windows::CloseWindow(video);
  windows::OpenWindow(video, 3, 43, 5, 18, 0x17, 0x1F, 10, 8, 1);
  list = TestList({"A - VFO ", "B - VFO ", "Split A/B "}, "111");
  EXPECT_FALSE(RunList({End()}));
  // The window has 16 inner columns, 44 to 59, and trailing blanks count as text: 8 characters
  // leave (16 - 8) / 2 = 4 blanks in front, 10 characters leave 3.
  EXPECT_EQ(RowText(m.page, 4, 44, 59), "    A - VFO     ");
  EXPECT_EQ(RowText(m.page, 5, 44, 59), "    B - VFO     ");
  EXPECT_EQ(RowText(m.page, 6, 44, 59), "   Split A/B    ");
  for (int col = 44; col <= 59; ++col) {
    EXPECT_EQ(AttrAt(m.page, 4, col), col == 48 ? 0x1F : 0x17) << col;
    EXPECT_EQ(AttrAt(m.page, 6, col), 0x70) << col;
  }
  // The bar ends at columns 44 and 59, and the border beside it keeps its own colour.
  EXPECT_EQ(AttrAt(m.page, 6, 43), 0x1F);
  EXPECT_EQ(AttrAt(m.page, 6, 60), 0x1F);
}

}  // namespace
}  // namespace ft757::menus
