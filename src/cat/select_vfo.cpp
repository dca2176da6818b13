#include "cat/function_windows.h"
#include "cat/radio_functions.h"
#include "cat/send_cat_command.h"
#include "menus/pull_down_menu.h"
#include "windows/window_stack.h"

namespace ft757 {

void SelectVfo(Station& station) {
  Video& video = station.video;
  PullDownDefinition& menu = station.menus.vfoMenu;
  OpenListWindow(video, 3, 43, 5, 18);
  for (;;) {
    PullDownMenu(video, station.machine.keyboard, station.navigation, menu);
    if (menu.selection == 1) {
      SendCatCommand(station, "", "", "VFO A", VfoCommand(0));
    } else if (menu.selection == 2) {
      SendCatCommand(station, "", "", "VFO B", VfoCommand(1));
    } else if (menu.selection == 3) {
      // Split alternates on and off with every choice, for the whole run; a
      // command that did not go out changed nothing at the radio.
      const bool on = !station.splitOn;
      if (SendCatCommand(station, "", "", "Split", SplitCommand(on)).Ok()) station.splitOn = on;
    } else {
      break;
    }
  }
  CloseWindow(video);
}

}  // namespace ft757
