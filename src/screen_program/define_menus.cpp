#include "screen_program/define_menus.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string>

#include "cat/radio_lists.h"
#include "menus/hot_key.h"
#include "platform/language.h"
#include "windows/attributes.h"

namespace ft757::screen_program {
namespace {

// The bar's entries; their first letters are the hot keys.
constexpr platform::Wording kBarEntries[] = {
    {"Info", "Info"},           {"Frequenz", "Frequency"}, {"Betriebsart", "Mode"},
    {"VFO A/B", "VFO A/B"},     {"UP/DOWN", "UP/DOWN"},    {"Quit", "Quit"},
};

constexpr bool WellFormed(std::span<const platform::Wording> entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!platform::Complete(entries[i]) || entries[i][0].empty()) return false;
    for (std::size_t k = 0; k < i; ++k) {
      for (std::size_t language = 0; language < platform::kLanguageCount; ++language) {
        if (!menus::DistinctHotKeys(entries[k][language], entries[i][language])) return false;
      }
    }
  }
  return entries.size() <= static_cast<std::size_t>(menus::kMaxMenuEntries);
}
static_assert(WellFormed(kBarEntries));

// Entry texts from 1 on; items[0] stays unused.
menus::MenuItems Items(std::span<const platform::Wording> entries, platform::Language language) {
  menus::MenuItems items;
  std::size_t k = 0;
  for (const platform::Wording& entry : entries) items[++k] = std::string(platform::In(entry, language));
  return items;
}

}  // namespace

void DefineMenus(cat::Station& station) {
  // On a monochrome screen dark grey would not show; black on black hides
  // the separator rows there instead.
  const int disabledAttr =
      windows::VideoMode(station.video) == 7 ? windows::ColourAttr(0, 0) : windows::ColourAttr(8, 1);
  menus::Menus& menus = station.menus;

  menus::MenuBarDefinition& bar = menus.mainMenu;
  bar.selection = 0;
  bar.defaultEntry = 1;
  bar.items = Items(kBarEntries, station.language);
  bar.count = static_cast<int>(std::size(kBarEntries));
  bar.highlightAttr = windows::ColourAttr(0, 7);
  bar.hotKeyAttr = windows::ColourAttr(15, 1);
  bar.hotKeysOn = true;
  bar.gap = 6;
  bar.rowOffset = 1;
  bar.mask = "001110";

  // The lists of the radio functions, from the tables they send by.
  menus.modeMenu = cat::ListDefinition(cat::ModeList(), station.language, disabledAttr);
  menus.vfoMenu = cat::ListDefinition(cat::VfoList(), station.language, disabledAttr);
  menus.stepMenu = cat::ListDefinition(cat::StepList(), station.language, disabledAttr);
}

}  // namespace ft757::screen_program
