/*
 * Drives MenuBar with scripted keys and checks the entry it ends on, the navigation flags and the
 * cells it draws. A run ends when the bar returns or when it waits for a key after the script is
 * used up; in the second case the selection already names the highlighted entry. The definition
 * and the navigation state are members that keep their values from run to run, so tests with
 * several runs set them anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menu_bar.h"
#include "fixture.h"

namespace ft757::menus {
namespace {

using platform::Cell;
using platform::CellAttr;
using platform::CellChar;
using platform::CharKey;
using platform::ExtendedKey;
using platform::Key;
namespace keys = platform::keys;

using namespace testing;

struct BarEntry {
  int col;
  std::string text;
};
// Each column is the one before plus the text length plus the gap of 6, counted from the window's
// left border in column 1: 1 + 6 = 7, then 7 + 4 + 6 = 17, then 17 + 8 + 6 = 31.
const BarEntry kBarEntries[] = {{7, "Info"},     {17, "Frequenz"}, {31, "Betriebsart"},
                                {48, "VFO A/B"}, {61, "UP/DOWN"},  {74, "Quit"}};

class MenuBarTest : public MenuTest {
 protected:
  bool RunBar(std::initializer_list<Key> script) {
    return Run(script, [this] { MenuBar(video, m.machine, navigation, bar); });
  }

  // Row 2 between the borders, cell by cell: blanks in 0x17, each entry's first
  // letter in 0x1F (or 0x17 without hot keys), the highlighted entry in 0x70.
  void ExpectBarRow(const std::vector<Cell>& screen, int highlighted, bool hotKeys = true) const {
    std::string chars(80, ' ');
    std::vector<int> attrs(80, 0x17);
    for (int k = 1; k <= 6; ++k) {
      const BarEntry& e = kBarEntries[k - 1];
      for (std::size_t i = 0; i < e.text.size(); ++i) {
        const std::size_t col = static_cast<std::size_t>(e.col) + i;
        chars[col - 1] = e.text[i];
        attrs[col - 1] = k == highlighted ? 0x70 : (i == 0 && hotKeys ? 0x1F : 0x17);
      }
    }
    // The expected cells count from 0 and the screen from 1, hence col - 1. Columns 1 and 80 hold
    // the border and are left out.
    for (int col = 2; col <= 79; ++col) {
      const Cell cell = screen[static_cast<std::size_t>(m.page.IndexOf(2, col))];
      EXPECT_EQ(CellChar(cell), static_cast<std::uint8_t>(chars[static_cast<std::size_t>(col - 1)])) << "col " << col;
      EXPECT_EQ(CellAttr(cell), attrs[static_cast<std::size_t>(col - 1)]) << "col " << col;
    }
  }

  MenuBarDefinition bar = MainBar();
};

TEST_F(MenuBarTest, DrawsTheEntriesAndHighlightsTheFirstOnAFirstCall) {
  // A selection of 0 sends the bar to the default entry, and a default of 0 counts as entry 1.
  for (int defaultEntry : {1, 0}) {
    SCOPED_TRACE(defaultEntry);
    bar.selection = 0;
    bar.defaultEntry = defaultEntry;
    waits.clear();
    RecordWaits();
    EXPECT_FALSE(RunBar({}));
    ASSERT_EQ(waits.size(), 1u);
    ExpectBarRow(waits[0], 1);
    EXPECT_EQ(bar.selection, 1);
    EXPECT_TRUE(navigation.menuBarActive);
  }
}

TEST_F(MenuBarTest, WithoutHotKeysFirstLettersAreNotSetOffAndLettersDoNothing) {
  bar.hotKeysOn = false;
  RecordWaits();
  EXPECT_FALSE(RunBar({Char('q'), Char('V')}));
  ASSERT_EQ(waits.size(), 3u);
  ExpectBarRow(waits.back(), 1, false);
  EXPECT_EQ(bar.selection, 1);
}

struct BarCase {
  const char* name;
  int start;
  std::vector<Key> keys;
  bool returns;  // false: still waiting after the keys
  int selection;
};

TEST_F(MenuBarTest, KeysMoveAndChoose) {
  // The mask 001110 gives entries 3 to 5 a list, so Down returns on 3 but is ignored on 2 and 6. A
  // hot key returns whether or not its entry has a list.
  const BarCase cases[] = {
      {"Return", 2, {Return()}, true, 2},
      {"Left wraps from the first", 1, {Left(), Return()}, true, 6},
      {"Right wraps from the last", 6, {Right(), Return()}, true, 1},
      {"Left", 4, {Left(), Return()}, true, 3},
      {"Right", 4, {Right(), Return()}, true, 5},
      {"Home", 4, {Home(), Return()}, true, 1},
      {"End", 2, {End(), Return()}, true, 6},
      {"Down on an entry with a list", 3, {Down()}, true, 3},
      {"Down on an entry without one", 2, {Down()}, false, 2},
      {"Down on Quit", 6, {Down()}, false, 6},
      {"hot key, small letter", 1, {Char('q')}, true, 6},
      {"hot key, capital", 1, {Char('Q')}, true, 6},
      {"hot key of an entry with a list", 6, {Char('b')}, true, 3},
      {"hot key of the highlighted entry", 5, {Char('u')}, true, 5},
      {"hot key after moving", 1, {End(), Left(), Char('i')}, true, 1},
      {"Up, F1, Tab, PgDn and a stranger are ignored", 4,
       {Up(), ExtendedKey(keys::kF1), CharKey(keys::kTab), ExtendedKey(keys::kPgDn), Char('x')}, false, 4},
      // Ordinary characters whose codes equal the scan codes of Left, Right, Home, End and Down.
      {"characters are not scan codes", 4, {Char('K'), Char('M'), Char('G'), Char('O'), Char('P')}, false, 4},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar.selection = c.start;
    // With a list still marked open, a move onto entry 3, 4 or 5 would return before the remaining
    // keys were read.
    navigation = {};
    for (Key key : c.keys) m.keyboard.Push(key);
    EXPECT_EQ(RunBar({}), c.returns);
    EXPECT_EQ(bar.selection, c.selection);
    EXPECT_EQ(m.keyboard.Pending(), 0u);
  }
}

TEST_F(MenuBarTest, TheLowestNumberedEntryWinsASharedHotKeyWhateverTheMask) {
  // Entries 1, 3 and 4 share the letter. Alpha is taken although it has no list and although Aber
  // is highlighted at the start.
  bar = TestBar({"Alpha", "Beta", "anton", "Aber"}, "0111");
  bar.selection = 4;
  EXPECT_TRUE(RunBar({Char('a')}));
  EXPECT_EQ(bar.selection, 1);
  // The old highlight is gone, the new one drawn.
  EXPECT_EQ(AttrAt(m.page, 2, 7), 0x70);
  EXPECT_EQ(AttrAt(m.page, 2, 11), 0x70);
  // The first column, then each earlier text's length with a gap of 6 after it, which comes to 39.
  const int aber = 7 + 5 + 6 + 4 + 6 + 5 + 6;
  EXPECT_EQ(AttrAt(m.page, 2, aber), 0x1F);
  EXPECT_EQ(AttrAt(m.page, 2, aber + 3), 0x17);
}

TEST_F(MenuBarTest, MovingRestoresTheLeftEntryAndItsHotKey) {
  bar.selection = 3;
  RecordWaits();
  EXPECT_FALSE(RunBar({Right(), Home(), End()}));
  ASSERT_EQ(waits.size(), 4u);
  ExpectBarRow(waits[0], 3);
  ExpectBarRow(waits[1], 4);
  ExpectBarRow(waits[2], 1);
  ExpectBarRow(waits[3], 6);
}

TEST_F(MenuBarTest, EscapeLeavesTheHighlightedEntryDrawn) {
  bar.selection = 2;
  // Right twice goes from 2 to 4. Escape sets the selection to 0, so only the screen still tells
  // where the highlight stands.
  EXPECT_TRUE(RunBar({Right(), Right(), Escape()}));
  EXPECT_EQ(bar.selection, 0);
  EXPECT_FALSE(navigation.menuBarActive);
  ExpectBarRow(Snapshot(m.page), 4);
}

TEST_F(MenuBarTest, OtherKeysChangeNothingOnTheScreen) {
  bar.selection = 5;
  RecordWaits();
  EXPECT_FALSE(RunBar({Up(), ExtendedKey(keys::kF12), CharKey(' '), Char('z'), CharKey(0xE1)}));
  ASSERT_EQ(waits.size(), 6u);
  for (const auto& screen : waits) EXPECT_EQ(screen, waits[0]);
}

struct StepCase {
  const char* name;
  bool menuOpen;
  int barStep;
  int start;
  bool returnsAtOnce;
  int selection;
};

// A list left sideways makes the bar step before it reads any key, and an
// entry with a list then opens at once.
TEST_F(MenuBarTest, AppliesTheStepOfAListLeftSideways) {
  // Right from 3 reaches 4, which has a list, so the bar returns; right from 6 wraps to 1, which
  // has none, so it waits. Without the list flag the step is dropped, not applied, and 3 stays
  // highlighted.
  const StepCase cases[] = {
      {"right onto a list", true, 1, 3, true, 4},
      {"left onto a list", true, -1, 5, true, 4},
      {"right from the last wraps", true, 1, 6, false, 1},
      {"left from the first wraps", true, -1, 1, false, 6},
      {"left onto Frequenz", true, -1, 3, false, 2},
      {"left from VFO onto Betriebsart", true, -1, 4, true, 3},
      {"list flag without a step", true, 0, 4, true, 4},
      {"step without the list flag", false, 1, 3, false, 3},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar.selection = c.start;
    navigation = {false, c.menuOpen, c.barStep};
    const std::size_t readsBefore = m.keyboard.Reads();
    RecordWaits();
    waits.clear();
    EXPECT_EQ(RunBar({}), c.returnsAtOnce);
    EXPECT_EQ(bar.selection, c.selection);
    EXPECT_EQ(navigation.barStep, 0);
    EXPECT_TRUE(navigation.menuBarActive);
    // This holds for the waiting cases too: the wait at which the script runs out does not count
    // as a read.
    EXPECT_EQ(m.keyboard.Reads(), readsBefore);
    // A bar that returns at once never waits, so no screen was recorded and the page itself is
    // compared.
    ExpectBarRow(c.returnsAtOnce ? Snapshot(m.page) : waits.at(0), c.selection);
  }
}

TEST_F(MenuBarTest, WhileAListIsOpenMovingOntoAnEntryWithAListReturnsIt) {
  bar.selection = 2;
  navigation.menuOpen = true;
  EXPECT_TRUE(RunBar({Right()}));
  EXPECT_EQ(bar.selection, 3);

  bar.selection = 2;
  EXPECT_TRUE(RunBar({End(), Left()}));  // Quit has no list, UP/DOWN has
  EXPECT_EQ(bar.selection, 5);

  // Without the flag the same move only highlights.
  bar.selection = 2;
  navigation.menuOpen = false;
  EXPECT_FALSE(RunBar({Right()}));
  EXPECT_EQ(bar.selection, 3);
  ExpectBarRow(Snapshot(m.page), 3);
}

TEST_F(MenuBarTest, FollowsTheWindowItIsIn) {
  windows::OpenWindow(video, 10, 5, 4, 60, 0x4E, 0x4F, 1, 0, 0);
  bar = TestBar({"Eins", "Zwei"}, "00");
  // The row is the window's top plus the offset, 10 + 2 = 12, and the first column its left edge
  // plus the gap, 5 + 3 = 8. Zwei follows at 8 + 4 + 3 = 15.
  bar.gap = 3;
  bar.rowOffset = 2;
  EXPECT_TRUE(RunBar({Right(), Return()}));
  EXPECT_EQ(bar.selection, 2);
  EXPECT_EQ(RowText(m.page, 12, 8, 18), "Eins   Zwei");
  // The hot-key colour comes from the bar's definition, that of the plain letters and gaps from
  // the window.
  EXPECT_EQ(AttrAt(m.page, 12, 8), 0x1F);
  EXPECT_EQ(AttrAt(m.page, 12, 9), 0x4E);
  EXPECT_EQ(AttrAt(m.page, 12, 12), 0x4E);
  for (int col = 15; col <= 18; ++col) EXPECT_EQ(AttrAt(m.page, 12, col), 0x70) << col;
  EXPECT_EQ(AttrAt(m.page, 12, 19), 0x4E);
}

}  // namespace
}  // namespace ft757::menus
