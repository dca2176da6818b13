#pragma once
// A bare screen with the menu-bar window open, as the selectors find it, and
// the menus of the program written out as plain test data.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "doubles/test_keys.h"
#include "doubles/test_machine.h"
#include "menus/menu_definitions.h"
#include "menus/menu_navigation.h"
#include "windows/video.h"
#include "windows/window_stack.h"

namespace ft757::testing {

inline menus::MenuBarDefinition TestBar(std::initializer_list<const char*> texts, const char* mask) {
  menus::MenuBarDefinition bar;
  int k = 0;
  for (const char* text : texts) bar.items[static_cast<std::size_t>(++k)] = text;
  bar.count = k;
  bar.mask = mask;
  bar.defaultEntry = 1;
  bar.highlightAttr = 0x70;
  bar.hotKeyAttr = 0x1F;
  bar.hotKeysOn = true;
  bar.gap = 6;
  bar.rowOffset = 1;
  return bar;
}

inline menus::MenuBarDefinition MainBar() {
  return TestBar({"Info", "Frequenz", "Betriebsart", "VFO A/B", "UP/DOWN", "Quit"}, "001110");
}

inline menus::PullDownDefinition TestList(std::initializer_list<const char*> texts, const char* mask) {
  menus::PullDownDefinition list;
  int k = 0;
  for (const char* text : texts) list.items[static_cast<std::size_t>(++k)] = text;
  list.count = k;
  list.mask = mask;
  list.defaultEntry = 1;
  list.highlightAttr = 0x70;
  list.hotKeyAttr = 0x1F;
  list.disabledAttr = 0x18;
  list.barStyle = 1;
  list.hotKeysOn = true;
  return list;
}

inline menus::PullDownDefinition ModeList() {
  return TestList({"LSB Seitenband Mod.", "USB Seitenband Mod.", "", "W-CW  CW 1000 Hz   ", "N-CW  CW  600 Hz  ", "",
                   "AM  Amplituden Mod ", "FM  Frequenz Mod   "},
                  "11011011");
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    m.console.SetTextColour(7, 0);
    m.console.Clear();
    windows::InitWindowStack(video);
    windows::OpenWindow(video, 1, 1, 3, 80, 0x17, 0x1F, 2, 0, 0);
  }

  // Runs a selector on the keys. True when it returned; false when it was
  // still waiting for a key after the last one.
  bool Run(std::initializer_list<platform::Key> script, const std::function<void()>& selector) {
    m.keyboard.Push(script);
    try {
      selector();
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }

  // The screen at every wait for a key, in order.
  void RecordWaits() {
    m.wait.onAwait = [this] { waits.push_back(Snapshot(m.page)); };
  }

  TestMachine m;
  windows::Video video{m.page, m.console};
  menus::MenuNavigation navigation;
  std::vector<std::vector<platform::Cell>> waits;
};

}  // namespace ft757::testing
