#include "menus/menu_bar.h"

#include <optional>
#include <string_view>

#include "menus/hot_key.h"
#include "menus/menu_keys.h"
#include "windows/text_ops.h"

namespace ft757::menus {
namespace {

// Where the bar lies in the current window, and how to draw on it.
struct BarLayout {
  windows::Video& video;
  const MenuBarDefinition& menu;
  int row = 0;
  int left = 0;
  int textAttr = 0;

  std::string_view Text(int entry) const { return menu.items[static_cast<std::size_t>(entry)]; }
  int Length(int entry) const { return static_cast<int>(Text(entry).size()); }
  int Column(int entry) const { return BarEntryColumn(menu, left, entry); }

  void WriteHotKey(int entry) const {
    if (menu.hotKeysOn) windows::PutText(video, row, Column(entry), Text(entry).substr(0, 1), menu.hotKeyAttr);
  }

  void Draw(int entry) const {
    windows::PutText(video, row, Column(entry), Text(entry), textAttr);
    WriteHotKey(entry);
  }

  void Highlight(int entry) const {
    windows::PaintAttr(video, row, Column(entry), 1, Length(entry), menu.highlightAttr);
  }

  // The two cells after the entry are repainted too (they lie in its gap).
  void Unhighlight(int entry) const {
    windows::PaintAttr(video, row, Column(entry), 1, Length(entry) + 2, textAttr);
    WriteHotKey(entry);
  }
};

bool OpensList(const MenuBarDefinition& menu, int entry) {
  const auto index = static_cast<std::size_t>(entry - 1);
  return index < menu.mask.size() && menu.mask[index] == '1';
}

int Wrapped(int entry, int count) {
  if (entry > count) return 1;
  if (entry < 1) return count;
  return entry;
}

// Where Left, Right, Home and End take the highlight, before wrapping.
std::optional<int> MovedEntry(platform::Key key, int selection, int count) {
  if (!key.Extended()) return std::nullopt;
  switch (key.scanCode) {
    case platform::keys::kLeft: return selection - 1;
    case platform::keys::kRight: return selection + 1;
    case platform::keys::kHome: return 1;
    case platform::keys::kEnd: return count;
    default: return std::nullopt;
  }
}

// The lowest-numbered entry whose first character the key picks, or 0.
int HotKeyEntry(const MenuBarDefinition& menu, platform::Key key) {
  if (key.Extended()) return 0;
  for (int k = 1; k <= menu.count; ++k) {
    if (HotKeyMatches(key.character, menu.items[static_cast<std::size_t>(k)])) return k;
  }
  return 0;
}

}  // namespace

int BarEntryColumn(const MenuBarDefinition& menu, int left, int entry) {
  // Each entry is preceded by gap columns, the first by gap columns after the left border.
  int col = left + menu.gap * entry;
  for (int k = 1; k < entry; ++k) col += static_cast<int>(menu.items[static_cast<std::size_t>(k)].size());
  return col;
}

void MenuBar(windows::Video& video, platform::Machine& machine, MenuNavigation& navigation, MenuBarDefinition& menu) {
  const windows::TextWindow& window = windows::CurrentWindow(video);
  const BarLayout bar{video, menu, window.top + menu.rowOffset, window.left, window.textAttr};

  navigation.menuBarActive = true;
  for (int k = 1; k <= menu.count; ++k) bar.Draw(k);
  if (menu.selection == 0) menu.selection = menu.defaultEntry == 0 ? 1 : menu.defaultEntry;
  // A list left sideways steps the bar to its neighbour.
  if (navigation.menuOpen) menu.selection = Wrapped(menu.selection + navigation.barStep, menu.count);
  navigation.barStep = 0;

  for (;;) {
    bar.Highlight(menu.selection);
    // After sideways travel, an entry with a list opens it without a key.
    if (navigation.menuOpen && OpensList(menu, menu.selection)) return;

    const platform::Key key = NextMenuKey(machine);
    if (const std::optional<int> next = MovedEntry(key, menu.selection, menu.count)) {
      bar.Unhighlight(menu.selection);
      menu.selection = Wrapped(*next, menu.count);
      continue;
    }
    if (menu.hotKeysOn) {
      if (const int entry = HotKeyEntry(menu, key); entry != 0) {
        bar.Unhighlight(menu.selection);
        menu.selection = entry;
        bar.Highlight(entry);
        return;
      }
    }
    if (key.character == platform::keys::kReturn) return;
    if (key.character == platform::keys::kEscape) {
      menu.selection = 0;
      navigation.menuBarActive = false;
      return;
    }
    if (IsExtended(key, platform::keys::kDown) && OpensList(menu, menu.selection)) return;
  }
}

}  // namespace ft757::menus
