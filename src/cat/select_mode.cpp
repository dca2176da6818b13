/*
 * Runs the mode list as a loop: the menu leaves its choice in the station's menu definition, the
 * choice is looked up in the table and sent, and the list comes back until it is left.
 */
#include "cat/function_windows.h"
#include "cat/radio_functions.h"
#include "cat/radio_lists.h"
#include "cat/send_cat_command.h"
#include "menus/pull_down_menu.h"
#include "windows/window_stack.h"

namespace ft757 {

void SelectMode(Station& station) {
  Video& video = station.video;
  PullDownDefinition& menu = station.menus.modeMenu;
  OpenListWindow(station, ModeList());
  for (;;) {
    PullDownMenu(video, station.machine.keyboard, station.navigation, menu);
    const ListEntry* entry = FindEntry(ModeList(), menu.selection);
    // A number without an entry ends the loop; a failed send does not, as its result is not looked
    // at here.
    if (entry == nullptr) break;
    // A separator row sends nothing.
    if (entry->enabled) SendCatCommand(station, "", In(entry->statusText, station.language), "", entry->command);
  }
  CloseWindow(video);
}

}  // namespace ft757
