#pragma once
// The three lists of the radio functions (modes, VFO and split, stepping),
// each one table: what the list shows in each language and what each entry
// sends. The menu definitions take the lists' texts from here, and the
// functions look the chosen entry up in the same table, so that the two
// never disagree.

#include <span>
#include <string_view>

#include "menus/menu_definitions.h"
#include "platform/language.h"
#include "protocol/cat_command.h"

namespace ft757::cat {

struct ListEntry {
  int number;                    // from 1, as the list selector hands it back
  platform::Wording text;        // as the list shows it; trailing blanks count when it is centred
  bool enabled;                  // false: a blank separator row, never chosen, sends nothing
  platform::Wording statusText;  // the mode or VFO text for the status line, 5 characters; empty leaves the field
  protocol::CatCommand command;  // what choosing it sends
  platform::Wording notice;      // shown for a while before the command goes out; empty: none
};

// A field of the status line; kNone: neither the mode's nor the VFO's.
enum class StatusField { kNone, kMode, kVfo };

// A list and the window it is shown in: hanging from the menu bar's bottom
// line under its bar entry, as tall as its entries, and as wide as its
// least width or its longest entry with two blanks each side.
struct RadioList {
  std::span<const ListEntry> entries;
  int barEntry;    // the menu-bar entry whose function shows it
  int offset;      // the window's left column, counted from that entry's first column
  int leastWidth;  // the window's width unless an entry needs more
  StatusField statusField;  // the field its entries' status texts fill
};

// "Betriebsart": the six modes, with a separator after USB and after N-CW.
const RadioList& ModeList();
// "VFO A/B": VFO A, VFO B, and split. The split entry's command is the one
// that switches split on; it alternates with the one that switches it off.
const RadioList& VfoList();
// "UP/DOWN": the two stepping rules, each with its notice, then up and down.
const RadioList& StepList();

// The entry with this number; null for any other (0: the list was left).
const ListEntry* FindEntry(const RadioList& list, int number);

// A pull-down definition of the list as the program shows it: its texts in
// the language, its mask of enabled entries, its count, starting on entry
// 1, in the list colours, with hot keys; disabled entries in `disabledAttr`.
menus::PullDownDefinition ListDefinition(const RadioList& list, platform::Language language, int disabledAttr);

// The list's window, its top on the bar window's bottom line (row 3), under
// its entry of `bar` as that is laid out in the bar window from column 1.
struct ListWindowPlace {
  int top;
  int left;
  int height;
  int width;
};
ListWindowPlace ListWindow(const RadioList& list, const menus::MenuBarDefinition& bar, platform::Language language);

}  // namespace ft757::cat
