#pragma once
// A fresh station started up as the program does it, and ways to run the
// main loop on a script of keys.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cat/station.h"
#include "doubles/test_machine.h"
#include "frame/main_loop.h"
#include "frame/program.h"

namespace ft757::testing {

inline Key Left() { return ExtendedKey(keys::kLeft); }
inline Key Right() { return ExtendedKey(keys::kRight); }
inline Key End() { return ExtendedKey(keys::kEnd); }
inline Key Return() { return CharKey(keys::kReturn); }
inline Key Escape() { return CharKey(keys::kEscape); }
inline Key Char(char c) { return CharKey(static_cast<std::uint8_t>(c)); }

inline const std::string kHint = "Coursortasten w\x84hlen - Return aktiviert";

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() { StartUp(station); }

  // Runs a piece of the program on the keys. True when it returned; false
  // when it was still waiting for a key after the last one.
  bool Run(std::initializer_list<Key> script, const std::function<void()>& part) {
    m.keyboard.Push(script);
    try {
      part();
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
  bool RunMainLoop(std::initializer_list<Key> script) {
    return Run(script, [this] { MainLoop(station); });
  }

  // The screen at every wait for a key, in order.
  void RecordWaits() {
    m.wait.onAwait = [this] { waits.push_back(Snapshot(m.page)); };
  }
  Cell At(const std::vector<Cell>& screen, int row, int col) const {
    return screen[static_cast<std::size_t>(m.page.IndexOf(row, col))];
  }
  // Whether bar entry `col` (its first column) carries the highlight.
  bool BarHighlightAt(const std::vector<Cell>& screen, int col) const { return CellAttr(At(screen, 2, col)) == 0x70; }

  TestMachine m;
  Station station{m.machine};
  std::vector<std::vector<Cell>> waits;
};

}  // namespace ft757::testing
