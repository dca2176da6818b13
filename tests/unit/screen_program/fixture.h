#pragma once
// A fresh station started up as the program does it, and ways to run the
// main loop on a script of keys.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cat/station.h"
#include "doubles/test_keys.h"
#include "doubles/test_machine.h"
#include "screen_program/main_loop.h"
#include "screen_program/screen_program.h"

namespace ft757::testing {

inline const std::string kHint = "Coursortasten w\x84hlen - Return aktiviert";

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() { screen_program::StartUp(station); }

  // Runs a piece of the program on the keys. True when it returned; false
  // when it was still waiting for a key after the last one.
  bool Run(std::initializer_list<platform::Key> script, const std::function<void()>& part) {
    m.keyboard.Push(script);
    try {
      part();
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
  bool RunMainLoop(std::initializer_list<platform::Key> script) {
    return Run(script, [this] { screen_program::MainLoop(station); });
  }

  // The screen at every wait for a key, in order.
  void RecordWaits() {
    m.wait.onAwait = [this] { waits.push_back(Snapshot(m.page)); };
  }
  platform::Cell At(const std::vector<platform::Cell>& screen, int row, int col) const {
    return screen[static_cast<std::size_t>(m.page.IndexOf(row, col))];
  }
  // Whether bar entry `col` (its first column) carries the highlight.
  bool BarHighlightAt(const std::vector<platform::Cell>& screen, int col) const {
    return platform::CellAttr(At(screen, 2, col)) == 0x70;
  }

  TestMachine m;
  cat::Station station{m.machine};
  std::vector<std::vector<platform::Cell>> waits;
};

}  // namespace ft757::testing
