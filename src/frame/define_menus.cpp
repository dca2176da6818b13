#include "frame/define_menus.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "cat/radio_lists.h"
#include "windows/attributes.h"

namespace ft757 {
namespace {

// Entry texts from 1 on; items[0] stays unused.
MenuItems Items(std::initializer_list<std::string_view> texts) {
  MenuItems items;
  std::size_t k = 0;
  for (std::string_view text : texts) items[++k] = std::string(text);
  return items;
}

}  // namespace

void DefineMenus(Station& station) {
  // On a monochrome screen dark grey would not show; black on black hides
  // the separator rows there instead.
  const int disabledAttr = VideoMode(station.video) == 7 ? ColourAttr(0, 0) : ColourAttr(8, 1);
  Menus& menus = station.menus;

  MenuBarDefinition& bar = menus.mainMenu;
  bar.selection = 0;
  bar.defaultEntry = 1;
  bar.items = Items({"Info", "Frequenz", "Betriebsart", "VFO A/B", "UP/DOWN", "Quit"});
  bar.count = 6;
  bar.highlightAttr = ColourAttr(0, 7);
  bar.hotKeyAttr = ColourAttr(15, 1);
  bar.hotKeysOn = true;
  bar.gap = 6;
  bar.rowOffset = 1;
  bar.mask = "001110";

  // The lists of the radio functions, from the tables they send by.
  menus.modeMenu = ListDefinition(ModeList(), disabledAttr);
  menus.vfoMenu = ListDefinition(VfoList(), disabledAttr);
  menus.stepMenu = ListDefinition(StepList(), disabledAttr);
}

}  // namespace ft757
