#include <gtest/gtest.h>

#include "menus/menu_bar.h"
#include "menus/pull_down_menu.h"
#include "fixture.h"

namespace ft757::menus {
namespace {

using namespace testing;

// The bar and the lists hand over as the main loop and the list functions do
// it: bar, list in its own window, window closed, bar again.
class SidewaysTravelTest : public MenuTest {
 protected:
  bool RunBar(std::initializer_list<platform::Key> script) {
    return Run(script, [this] { MenuBar(video, m.machine, navigation, bar); });
  }
  bool RunListIn(PullDownDefinition& list, int left, int height, int width,
                 std::initializer_list<platform::Key> script) {
    windows::OpenWindow(video, 3, left, height, width, 0x17, 0x1F, 10, 8, 1);
    const bool returned = Run(script, [&] { PullDownMenu(video, m.machine, navigation, list); });
    windows::CloseWindow(video);
    return returned;
  }
  bool HighlightedOnBar(int col) const { return AttrAt(m.page, 2, col) == 0x70; }

  MenuBarDefinition bar = MainBar();
  PullDownDefinition modeList = ModeList();
  PullDownDefinition vfoList = TestList({"A - VFO ", "B - VFO ", "Split A/B "}, "111");
};

TEST_F(SidewaysTravelTest, RightOpensTheNeighboursListLeftStopsOnAnEntryWithout) {
  ASSERT_TRUE(RunBar({Char('b')}));
  ASSERT_EQ(bar.selection, 3);

  ASSERT_TRUE(RunListIn(modeList, 30, 10, 25, {Down(), Right()}));
  EXPECT_EQ(modeList.selection, 0);
  EXPECT_EQ(modeList.defaultEntry, 2);
  EXPECT_EQ(navigation.barStep, 1);

  // The bar steps right and returns "VFO A/B" without reading a key.
  const std::size_t reads = m.keyboard.Reads();
  ASSERT_TRUE(RunBar({}));
  EXPECT_EQ(bar.selection, 4);
  EXPECT_EQ(m.keyboard.Reads(), reads);
  EXPECT_TRUE(HighlightedOnBar(48));
  EXPECT_FALSE(HighlightedOnBar(31));

  // Back left: "Betriebsart" opens again, on the entry it was left on.
  ASSERT_TRUE(RunListIn(vfoList, 43, 5, 18, {Left()}));
  ASSERT_TRUE(RunBar({}));
  EXPECT_EQ(bar.selection, 3);
  m.wait.onAwait = [this] { EXPECT_EQ(AttrAt(m.page, 5, 31), 0x70); };  // entry 2 marked
  ASSERT_TRUE(RunListIn(modeList, 30, 10, 25, {Left()}));
  m.wait.onAwait = nullptr;

  // "Frequenz" has no list: the bar waits there, and the list flag stays set.
  EXPECT_FALSE(RunBar({}));
  EXPECT_EQ(bar.selection, 2);
  EXPECT_TRUE(HighlightedOnBar(17));
  EXPECT_TRUE(navigation.menuOpen);

  // Moving on from there still opens the next list at once.
  ASSERT_TRUE(RunBar({Right()}));
  EXPECT_EQ(bar.selection, 3);
}

TEST_F(SidewaysTravelTest, EscapeInAListEndsTheTravel) {
  bar.selection = 4;
  ASSERT_TRUE(RunListIn(vfoList, 43, 5, 18, {Escape()}));
  EXPECT_FALSE(navigation.menuOpen);
  EXPECT_FALSE(RunBar({Left(), Right(), Right()}));
  EXPECT_EQ(bar.selection, 5);
  EXPECT_TRUE(HighlightedOnBar(61));
}

TEST_F(SidewaysTravelTest, ListsIgnoreLeftAndRightAfterEscapeOnTheBar) {
  bar.selection = 3;
  ASSERT_TRUE(RunBar({Escape()}));
  EXPECT_FALSE(navigation.menuBarActive);
  EXPECT_FALSE(RunListIn(modeList, 30, 10, 25, {Right(), Left()}));
  EXPECT_EQ(navigation.barStep, 0);
  EXPECT_EQ(modeList.selection, 1);
}

}  // namespace
}  // namespace ft757::menus
