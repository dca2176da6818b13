/*
 * Checks what DefineMenus puts into a station's menus: the texts, masks, colours and starting
 * positions of the menu bar and of the three pull-down lists. Each test builds a station on a test
 * machine, calls DefineMenus once per station and reads the menus back. The video mode of the
 * machine has to be set before the call, because the colour of disabled entries depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/test_machine.h"
#include "screen_program/define_menus.h"

namespace ft757::screen_program {
namespace {

// Entries are counted from 1, so slot 0 is skipped: a count of 6 reads items 1 to 6.
std::vector<std::string> Texts(const menus::MenuItems& items, int count) {
  return {items.begin() + 1, items.begin() + 1 + count};
}

TEST(DefineMenus, FillsTheMenuBar) {
  testing::TestMachine m;
  cat::Station station(m.machine);
  // Starting from a value other than 0 makes the check below prove that the selection is reset.
  station.menus.mainMenu.selection = 4;  // whatever was there before
  DefineMenus(station);
  const menus::MenuBarDefinition& bar = station.menus.mainMenu;
  EXPECT_EQ(Texts(bar.items, bar.count),
            (std::vector<std::string>{"Info", "Frequenz", "Betriebsart", "VFO A/B", "UP/DOWN", "Quit"}));
  // One digit for each entry: the ones stand at 3, 4 and 5, which are Betriebsart, VFO A/B and
  // UP/DOWN.
  EXPECT_EQ(bar.mask, "001110");
  EXPECT_EQ(bar.count, 6);
  EXPECT_EQ(bar.selection, 0);
  EXPECT_EQ(bar.defaultEntry, 1);
  EXPECT_EQ(bar.highlightAttr, 0x70);
  EXPECT_EQ(bar.hotKeyAttr, 0x1F);
  EXPECT_TRUE(bar.hotKeysOn);
  EXPECT_EQ(bar.gap, 6);
  EXPECT_EQ(bar.rowOffset, 1);
}

struct ListCase {
  const char* name;
  // A pointer to member, so that one loop can check all three lists of the same station.
  const menus::PullDownDefinition menus::Menus::*list;
  std::vector<std::string> texts;
  std::string mask;
};

// Every text byte for byte, trailing blanks included.
TEST(DefineMenus, FillsTheThreeLists) {
  // Each mask has as many digits as its list has entries. In the modes' 11011011 the zeros at 3
  // and 6 fall on the two empty texts.
  const ListCase cases[] = {
      {"modeMenu",
       &menus::Menus::modeMenu,
       {"LSB Seitenband Mod.", "USB Seitenband Mod.", "", "W-CW  CW 1000 Hz   ", "N-CW  CW  600 Hz  ", "",
        "AM  Amplituden Mod ", "FM  Frequenz Mod   "},
       "11011011"},
      {"vfoMenu", &menus::Menus::vfoMenu, {"A - VFO ", "B - VFO ", "Split A/B "}, "111"},
      {"stepMenu",
       &menus::Menus::stepMenu,
       {"Amateurband  ", "Gesamt       ", "UP           ", "DOWN         "},
       "1111"},
  };
  testing::TestMachine m;
  cat::Station station(m.machine);
  DefineMenus(station);
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const menus::PullDownDefinition& list = station.menus.*c.list;
    EXPECT_EQ(list.count, static_cast<int>(c.texts.size()));
    EXPECT_EQ(Texts(list.items, list.count), c.texts);
    EXPECT_EQ(list.mask, c.mask);
    EXPECT_EQ(list.selection, 0);
    EXPECT_EQ(list.defaultEntry, 1);
    EXPECT_EQ(list.highlightAttr, 0x70);
    EXPECT_EQ(list.hotKeyAttr, 0x1F);
    EXPECT_EQ(list.disabledAttr, 0x18);
    EXPECT_EQ(list.barStyle, 1);
    EXPECT_TRUE(list.hotKeysOn);
  }
  // The two CW texts differ in length by one trailing blank, which is easily lost when the table
  // is realigned.
  EXPECT_EQ(station.menus.modeMenu.items[5].size(), 18u);
  EXPECT_EQ(station.menus.modeMenu.items[4].size(), 19u);
}

// Mode byte 0x17 is 23, and 23 modulo 16 is 7, so it counts as monochrome and gives 0x00. 0x13
// leaves 3 and gives 0x18 like the other modes.
TEST(DefineMenus, DisabledEntriesAreBlackOnBlackOnlyInTheMonochromeMode) {
  struct Case {
    std::uint8_t modeByte;
    int disabledAttr;
  };
  // The mode is taken modulo 16.
  for (const Case& c : {Case{7, 0x00}, Case{3, 0x18}, Case{2, 0x18}, Case{0x17, 0x00}, Case{0x13, 0x18}}) {
    SCOPED_TRACE(int{c.modeByte});
    testing::TestMachine m(c.modeByte);
    cat::Station station(m.machine);
    DefineMenus(station);
    EXPECT_EQ(station.menus.modeMenu.disabledAttr, c.disabledAttr);
    EXPECT_EQ(station.menus.vfoMenu.disabledAttr, c.disabledAttr);
    EXPECT_EQ(station.menus.stepMenu.disabledAttr, c.disabledAttr);
  }
}

}  // namespace
}  // namespace ft757::screen_program
