#pragma once
// The three lists of the radio functions (modes, VFO and split, stepping),
// each one table: what the list shows and what each entry sends. The menu
// definitions take the lists' texts from here, and the functions look the
// chosen entry up in the same table, so that the two never disagree.

#include <span>
#include <string_view>

#include "menus/menu_definitions.h"
#include "protocol/cat_command.h"

namespace ft757 {

struct ListEntry {
  int number;                   // from 1, as the list selector hands it back
  std::string_view text;        // as the list shows it; trailing blanks count when it is centred
  bool enabled;                 // false: a blank separator row, never chosen, sends nothing
  std::string_view statusText;  // the mode or VFO text for the status line; empty leaves the field
  CatCommand command;           // what choosing it sends
  std::string_view notice{};    // shown for a while before the command goes out; empty: none
};

// "Betriebsart": the six modes, with a separator after USB and after N-CW.
std::span<const ListEntry> ModeList();
// "VFO A/B": VFO A, VFO B, and split. The split entry's command is the one
// that switches split on; it alternates with the one that switches it off.
std::span<const ListEntry> VfoList();
// "UP/DOWN": the two stepping rules, each with its notice, then up and down.
std::span<const ListEntry> StepList();

// The entry with this number; null for any other (0: the list was left).
const ListEntry* FindEntry(std::span<const ListEntry> list, int number);

// A pull-down definition of the list as the program shows it: its texts, its
// mask of enabled entries, its count, starting on entry 1, in the list
// colours, with hot keys; disabled entries in `disabledAttr`.
PullDownDefinition ListDefinition(std::span<const ListEntry> list, int disabledAttr);

}  // namespace ft757
