#pragma once
// The records that describe the menu bar and a pull-down list. Entries are
// numbered from 1 (items[0] is unused); a selection of 0 means nothing chosen.

#include <array>
#include <string>

namespace ft757::menus {

inline constexpr int kMaxMenuEntries = 10;
using MenuItems = std::array<std::string, kMaxMenuEntries + 1>;

struct MenuBarDefinition {
  MenuItems items;
  std::string mask;  // "1": the entry opens a pull-down list
  int count = 0;
  int selection = 0;
  int defaultEntry = 0;
  int highlightAttr = 0;
  int hotKeyAttr = 0;
  bool hotKeysOn = false;
  int gap = 0;
  int rowOffset = 0;
};

struct PullDownDefinition {
  MenuItems items;
  std::string mask;  // "1" enabled, "0" disabled
  int count = 0;
  int selection = 0;
  int defaultEntry = 0;
  int highlightAttr = 0;
  int hotKeyAttr = 0;
  int disabledAttr = 0;
  int barStyle = 0;
  bool hotKeysOn = false;
};

// The program's four menus, filled once at start-up.
struct Menus {
  MenuBarDefinition mainMenu;
  PullDownDefinition modeMenu;
  PullDownDefinition vfoMenu;
  PullDownDefinition stepMenu;
};

}  // namespace ft757::menus
