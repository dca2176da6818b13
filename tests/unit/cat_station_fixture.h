#pragma once
// A fresh station on a test machine, as the radio functions find it when the
// menu bar hands over: the menu-bar window open over a cleared screen, the
// bar's entries laid out as the program lays them out (the lists hang from
// them), and the three lists defined from their tables, in the station's
// language.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cat/radio_lists.h"
#include "cat/station.h"
#include "doubles/test_machine.h"
#include "windows/attributes.h"
#include "windows/window_stack.h"

namespace ft757::testing {

// The bar's entries as the program shows them, German and English.
inline MenuItems BarItems(Language language) {
  if (language == Language::kEnglish) return {"", "Info", "Frequency", "Mode", "VFO A/B", "UP/DOWN", "Quit"};
  return {"", "Info", "Frequenz", "Betriebsart", "VFO A/B", "UP/DOWN", "Quit"};
}

class StationTest : public ::testing::Test {
 protected:
  explicit StationTest(Language language = Language::kGerman) : station{m.machine, language} {
    Video& video = station.video;
    video.console.SetTextColour(7, 0);
    video.console.Clear();
    InitWindowStack(video);
    // The menu bar's window: the lists hang from its bottom line.
    OpenWindow(video, 1, 1, 3, 80, ColourAttr(7, 1), ColourAttr(15, 1), 2, 0, 0);
    station.menus.mainMenu.items = BarItems(language);
    station.menus.mainMenu.count = 6;
    station.menus.mainMenu.gap = 6;
    const int disabledAttr = ColourAttr(8, 1);
    station.menus.modeMenu = ListDefinition(ModeList(), language, disabledAttr);
    station.menus.vfoMenu = ListDefinition(VfoList(), language, disabledAttr);
    station.menus.stepMenu = ListDefinition(StepList(), language, disabledAttr);
    // As after the menu bar has handed over to a function.
    station.navigation.menuBarActive = true;
  }

  // The commands sent so far, six bytes each.
  std::vector<std::vector<std::uint8_t>> Commands() const {
    std::vector<std::vector<std::uint8_t>> commands;
    for (std::size_t i = 0; i + 6 <= m.serial.bytes.size(); i += 6) {
      commands.emplace_back(m.serial.bytes.begin() + static_cast<std::ptrdiff_t>(i),
                            m.serial.bytes.begin() + static_cast<std::ptrdiff_t>(i + 6));
    }
    return commands;
  }

  // Queues the keys, then runs one of the list functions; the keys must end
  // the list, or the exhausted script ends the test.
  void RunWithKeys(void (*function)(Station&), std::initializer_list<Key> keys) {
    m.keyboard.Push(keys);
    function(station);
  }

  TestMachine m;
  Station station;
};

// The keys the list tests press.
namespace list_keys {
inline constexpr Key kDownKey = ExtendedKey(keys::kDown);
inline constexpr Key kUpKey = ExtendedKey(keys::kUp);
inline constexpr Key kLeftKey = ExtendedKey(keys::kLeft);
inline constexpr Key kRightKey = ExtendedKey(keys::kRight);
inline constexpr Key kReturnKey = CharKey(keys::kReturn);
inline constexpr Key kEscapeKey = CharKey(keys::kEscape);
}  // namespace list_keys

using Bytes = std::vector<std::uint8_t>;

// Columns 1-50 of a blank row with the texts placed from their columns.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(50, ' ');
  for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

}  // namespace ft757::testing
