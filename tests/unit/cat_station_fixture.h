#pragma once
// A fresh station on a test machine, set up as the program leaves it when the
// main loop runs: the screen cleared, the menu-bar window open and current, the
// work frame drawn, the three lists defined.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cat/station.h"
#include "doubles/test_machine.h"
#include "windows/window_stack.h"

namespace ft757::testing {

inline void DefineTestList(PullDownDefinition& menu, std::initializer_list<const char*> texts, const char* mask) {
  int k = 0;
  for (const char* text : texts) menu.items[static_cast<std::size_t>(++k)] = text;
  menu.mask = mask;
  menu.count = k;
  menu.selection = 0;
  menu.defaultEntry = 1;
  menu.highlightAttr = 0x70;
  menu.hotKeyAttr = 0x1F;
  menu.disabledAttr = 0x18;
  menu.barStyle = 1;
  menu.hotKeysOn = true;
}

class StationTest : public ::testing::Test {
 protected:
  StationTest() {
    m.console.SetTextColour(7, 0);
    m.console.Clear();
    InitWindowStack(station.video);
    OpenWindow(station.video, 1, 1, 3, 80, 0x17, 0x1F, 2, 0, 0);
    DrawFrame(station.video, 3, 1, 19, 80, 0x17, 0x1F, 14, 0, 0);
    Menus& menus = station.menus;
    DefineTestList(menus.modeMenu,
                   {"LSB Seitenband Mod.", "USB Seitenband Mod.", "", "W-CW  CW 1000 Hz   ", "N-CW  CW  600 Hz  ", "",
                    "AM  Amplituden Mod ", "FM  Frequenz Mod   "},
                   "11011011");
    DefineTestList(menus.vfoMenu, {"A - VFO ", "B - VFO ", "Split A/B "}, "111");
    DefineTestList(menus.stepMenu, {"Amateurband  ", "Gesamt       ", "UP           ", "DOWN         "}, "1111");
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
  Station station{m.machine};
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
