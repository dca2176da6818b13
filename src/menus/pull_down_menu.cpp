/*
 * Draws a pull-down list in the current window and runs it key by key until an entry is chosen,
 * the list is given up, or Left or Right hands over to the menu bar. The layout turns entry
 * numbers into screen positions and does the painting. The key loop marks the selection, lets the
 * movement keys change it, then tries Left and Right, hot keys, Return and Escape in that order.
 * Once the loop runs, the selection is an enabled entry, and the searches and the unmarking rely
 * on that.
 */
#include "menus/pull_down_menu.h"

#include <cstdint>
#include <string_view>

#include "menus/hot_key.h"
#include "menus/menu_keys.h"
#include "windows/text_ops.h"

namespace ft757::menus {
namespace {

namespace keys = platform::keys;

// The marker of style 3: a double line and a right-pointing triangle.
constexpr std::string_view kMarker{"\xCD\x10", 2};

enum BarStyle { kRowBar = 1, kTextBar = 2, kArrowMarker = 3 };

// Where the list lies in the current window, and how to draw on it.
struct ListLayout {
  windows::Video& video;
  const PullDownDefinition& menu;
  int top = 0;
  int left = 0;
  int width = 0;
  int textAttr = 0;

  std::string_view Text(int entry) const { return menu.items[static_cast<std::size_t>(entry)]; }
  int Length(int entry) const { return static_cast<int>(Text(entry).size()); }
  // Entry 1 lies one row below the window's top row.
  int Row(int entry) const { return top + entry; }
  // Centred by whole characters.
  int Column(int entry) const { return left + width / 2 - Length(entry) / 2; }

  bool Enabled(int entry) const {
    // Entry n is read from mask position n - 1, and an entry past the end of the mask counts as
    // disabled. Entry 0 turns into a huge index and so is disabled too.
    const auto index = static_cast<std::size_t>(entry - 1);
    return index < menu.mask.size() && menu.mask[index] == '1';
  }

  void Draw(int entry) const {
    if (!Enabled(entry)) {
      windows::PutText(video, Row(entry), Column(entry), Text(entry), menu.disabledAttr);
      return;
    }
    windows::PutText(video, Row(entry), Column(entry), Text(entry), textAttr);
    if (menu.hotKeysOn && Length(entry) > 0)
      windows::PaintAttr(video, Row(entry), Column(entry), 1, 1, menu.hotKeyAttr);
  }

  // Leaves the outermost column on each side alone: left 10 and width 20 paint columns 11 to 28.
  void PaintInnerRow(int entry, int attr) const { windows::PaintAttr(video, Row(entry), left + 1, 1, width - 2, attr); }

  void Mark(int entry) const {
    switch (menu.barStyle) {
      case kRowBar: PaintInnerRow(entry, menu.highlightAttr); break;
      case kTextBar:
        // One cell more on each side of the text: with left 10 and width 20, "USB" starts at 10 +
        // 10 - 1 = 19 and the bar covers 18 to 22.
        windows::PaintAttr(video, Row(entry), Column(entry) - 1, 1, Length(entry) + 2, menu.highlightAttr);
        break;
      case kArrowMarker: windows::PutText(video, Row(entry), Column(entry) - 2, kMarker, menu.highlightAttr); break;
      default: break;
    }
  }

  void Unmark(int entry) const {
    if (menu.barStyle == kArrowMarker) {
      windows::PutText(video, Row(entry), Column(entry) - 2, "  ", textAttr);
      return;
    }
    // This repaint also covers the hot key's colour, so the first letter is written again after
    // it.
    PaintInnerRow(entry, textAttr);
    if (menu.hotKeysOn) windows::PutText(video, Row(entry), Column(entry), Text(entry).substr(0, 1), menu.hotKeyAttr);
  }
};

// Up, Down, Home and End move to the next enabled entry their way; the
// current entry is enabled, so each search ends.
bool MoveMark(const ListLayout& list, platform::Key key, int& selection) {
  if (!key.Extended()) return false;
  const int count = list.menu.count;
  auto previous = [count](int k) { return k - 1 < 1 ? count : k - 1; };
  auto next = [count](int k) { return k + 1 > count ? 1 : k + 1; };
  int k = selection;
  switch (key.scanCode) {
    case keys::kUp:
      // Wraps round: with 4 entries, Up from 1 goes to 4. If no other entry is enabled, the search
      // comes back to where it began.
      do k = previous(k); while (!list.Enabled(k));
      break;
    case keys::kDown:
      do k = next(k); while (!list.Enabled(k));
      break;
    case keys::kHome:
      for (k = 1; !list.Enabled(k); ++k) {}
      break;
    case keys::kEnd:
      for (k = count; !list.Enabled(k); --k) {}
      break;
    default: return false;
  }
  // The old mark is cleared while selection still names it; the key loop marks the new entry on
  // its next pass.
  list.Unmark(selection);
  selection = k;
  return true;
}

// The first enabled entry from the given one on, or 0.
int FirstEnabledFrom(const ListLayout& list, int entry) {
  // The search does not wrap: mask "1100" searched from entry 3 gives 0.
  for (int k = entry; k <= list.menu.count; ++k) {
    if (list.Enabled(k)) return k;
  }
  return 0;
}

}  // namespace

void PullDownMenu(windows::Video& video, platform::Machine& machine, MenuNavigation& navigation,
                  PullDownDefinition& menu) {
  const windows::TextWindow& window = windows::CurrentWindow(video);
  const ListLayout list{video, menu, window.top, window.left, window.width, window.textAttr};

  navigation.menuOpen = true;
  // A selection left from an earlier run is kept; only 0 falls back to the default entry, or to 1
  // if there is none.
  if (menu.selection == 0) menu.selection = menu.defaultEntry == 0 ? 1 : menu.defaultEntry;
  menu.selection = FirstEnabledFrom(list, menu.selection);
  if (menu.selection == 0) {
    menu.defaultEntry = 0;
    navigation.menuOpen = false;
    return;
  }
  for (int k = 1; k <= menu.count; ++k) list.Draw(k);

  for (;;) {
    list.Mark(menu.selection);
    const platform::Key key = NextMenuKey(machine);
    if (MoveMark(list, key, menu.selection)) continue;

    if (key.Extended() && (key.scanCode == keys::kLeft || key.scanCode == keys::kRight)) {
      if (!navigation.menuBarActive) continue;
      // The mark stays and the list counts as open: the bar opens the neighbour's list.
      navigation.barStep = key.scanCode == keys::kLeft ? -1 : 1;
      // Kept so that the list can reopen on this entry, since the selection itself must go to 0 to
      // say that nothing was chosen.
      menu.defaultEntry = menu.selection;
      menu.selection = 0;
      return;
    }
    if (menu.hotKeysOn && !key.Extended()) {
      // Every match is taken in turn, so the highest-numbered one wins.
      bool chosen = false;
      for (int k = 1; k <= menu.count; ++k) {
        if (!list.Enabled(k) || !HotKeyMatches(key.character, list.Text(k))) continue;
        list.Unmark(menu.selection);
        menu.selection = k;
        menu.defaultEntry = k;
        list.Mark(k);
        chosen = true;
      }
      if (chosen) return;
    }
    // The marked entry is already in menu.selection, so there is nothing to store.
    if (key.character == keys::kReturn) return;
    if (key.character == keys::kEscape) {
      menu.selection = 0;
      navigation.menuOpen = false;
      return;
    }
  }
}

}  // namespace ft757::menus
