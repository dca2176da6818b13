#include <string_view>

#include "cat/function_windows.h"
#include "cat/radio_functions.h"
#include "cat/radio_lists.h"
#include "cat/send_cat_command.h"
#include "menus/pull_down_menu.h"
#include "windows/window_stack.h"

namespace ft757 {

void SelectVfo(Station& station) {
  Video& video = station.video;
  PullDownDefinition& menu = station.menus.vfoMenu;
  OpenListWindow(station, VfoList());
  for (;;) {
    PullDownMenu(video, station.machine.keyboard, station.navigation, menu);
    const ListEntry* entry = FindEntry(VfoList(), menu.selection);
    if (entry == nullptr) break;
    const std::string_view status = In(entry->statusText, station.language);
    if (entry->command.opcode == opcodes::kSplit) {
      // Split alternates on and off with every choice, for the whole run; a
      // command that did not go out changed nothing at the radio.
      const bool on = !station.transmitter.Sent().split;
      SendCatCommand(station, "", "", status, SplitCommand(on));
    } else {
      SendCatCommand(station, "", "", status, entry->command);
    }
  }
  CloseWindow(video);
}

}  // namespace ft757
