#include <string_view>

#include "cat/function_windows.h"
#include "cat/radio_functions.h"
#include "cat/radio_lists.h"
#include "cat/send_cat_command.h"
#include "menus/pull_down_menu.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757 {
namespace {

constexpr int kNoticeSeconds = 3;
constexpr Wording kNoticeTitle{" Speicher ", " Memory "};

// Shown over the list for a while before the stepping rule is sent. Keys
// typed meanwhile are not read here: they wait for the list.
void ShowNotice(Station& station, std::string_view text) {
  OpenDialogWindow(station.video, In(kNoticeTitle, station.language));
  CentreInWindow(station.video, 3, text);
  station.machine.clock.PauseSeconds(kNoticeSeconds);
  CloseWindow(station.video);
}

}  // namespace

void StepBand(Station& station) {
  Video& video = station.video;
  PullDownDefinition& menu = station.menus.stepMenu;
  OpenListWindow(station, StepList());
  for (;;) {
    PullDownMenu(video, station.machine.keyboard, station.navigation, menu);
    const ListEntry* entry = FindEntry(StepList(), menu.selection);
    if (entry == nullptr) break;
    const std::string_view notice = In(entry->notice, station.language);
    if (!notice.empty()) ShowNotice(station, notice);
    // The stepping leaves the mode and VFO fields as they were.
    SendCatCommand(station, "", "", "", entry->command);
  }
  CloseWindow(video);
}

}  // namespace ft757
