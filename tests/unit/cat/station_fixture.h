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
#include "screen_program/define_menus.h"
#include "screen_program/screen_program.h"

namespace ft757::testing {

class StationTest : public ::testing::Test {
 protected:
  explicit StationTest(platform::Language language = platform::Language::kGerman) : station{m.machine, language} {
    screen_program::StartUp(station);
    screen_program::DefineMenus(station);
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
  void RunWithKeys(void (*function)(cat::Station&), std::initializer_list<platform::Key> keys) {
    m.keyboard.Push(keys);
    function(station);
  }

  TestMachine m;
  cat::Station station;
};

// The keys the list tests press.
namespace list_keys {
inline constexpr platform::Key kDownKey = platform::ExtendedKey(platform::keys::kDown);
inline constexpr platform::Key kUpKey = platform::ExtendedKey(platform::keys::kUp);
inline constexpr platform::Key kLeftKey = platform::ExtendedKey(platform::keys::kLeft);
inline constexpr platform::Key kRightKey = platform::ExtendedKey(platform::keys::kRight);
inline constexpr platform::Key kReturnKey = platform::CharKey(platform::keys::kReturn);
inline constexpr platform::Key kEscapeKey = platform::CharKey(platform::keys::kEscape);
}  // namespace list_keys

using Bytes = std::vector<std::uint8_t>;

// Columns 1-50 of a blank row with the texts placed from their columns.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(50, ' ');
  for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

}  // namespace ft757::testing
