#include "frame/define_menus.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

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

PullDownDefinition List(std::initializer_list<std::string_view> texts, std::string_view mask, int disabledAttr) {
  PullDownDefinition list;
  list.items = Items(texts);
  list.mask = std::string(mask);
  list.count = static_cast<int>(texts.size());
  list.selection = 0;
  list.defaultEntry = 1;
  list.highlightAttr = ColourAttr(0, 7);
  list.hotKeyAttr = ColourAttr(15, 1);
  list.disabledAttr = disabledAttr;
  list.barStyle = 1;
  list.hotKeysOn = true;
  return list;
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

  // Trailing blanks belong to the texts: they centre the entries alike.
  menus.modeMenu = List({"LSB Seitenband Mod.", "USB Seitenband Mod.", "", "W-CW  CW 1000 Hz   ",
                         "N-CW  CW  600 Hz  ", "", "AM  Amplituden Mod ", "FM  Frequenz Mod   "},
                        "11011011", disabledAttr);
  menus.vfoMenu = List({"A - VFO ", "B - VFO ", "Split A/B "}, "111", disabledAttr);
  menus.stepMenu = List({"Amateurband  ", "Gesamt       ", "UP           ", "DOWN         "}, "1111", disabledAttr);
}

}  // namespace ft757
