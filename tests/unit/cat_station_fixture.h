#pragma once
// A fresh station on a test machine, as the radio functions find it when the
// menu bar hands over: started up and its menus defined by the program's own
// start-up, in the station's language.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cat/station.h"
#include "doubles/test_machine.h"
#include "frame/define_menus.h"
#include "frame/program.h"

namespace ft757::testing {

class StationTest : public ::testing::Test {
 protected:
  explicit StationTest(Language language = Language::kGerman) : station{m.machine, language} {
    StartUp(station);
    DefineMenus(station);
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
