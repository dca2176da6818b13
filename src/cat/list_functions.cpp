// The three list functions behind the menu-bar entries 3 to 5: one loop over
// the list's table, with the split toggle and the stepping notice as its
// only special cases, both taken from the chosen entry.

#include <string_view>

#include "cat/function_windows.h"
#include "cat/radio_functions.h"
#include "cat/radio_lists.h"
#include "cat/send_cat_command.h"
#include "menus/pull_down_menu.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::cat {
namespace {

constexpr int kNoticeSeconds = 3;
constexpr platform::Wording kNoticeTitle{" Speicher ", " Memory "};

// Shown over the list for a while before the stepping rule is sent. Keys
// typed meanwhile are not read here: they wait for the list.
void ShowNotice(Station& station, std::string_view text) {
  OpenDialogWindow(station.video, platform::In(kNoticeTitle, station.language));
  windows::CentreInWindow(station.video, 3, text);
  station.machine.clock.PauseSeconds(kNoticeSeconds);
  windows::CloseWindow(station.video);
}

// Opens the list under its bar entry and sends each entry chosen, until the
// list is left; then closes it.
void RunList(Station& station, menus::PullDownDefinition& menu, const RadioList& list) {
  windows::Video& video = station.video;
  OpenListWindow(station, list);
  for (;;) {
    menus::PullDownMenu(video, station.machine, station.navigation, menu);
    const ListEntry* entry = FindEntry(list, menu.selection);
    if (entry == nullptr) break;
    // A separator row sends nothing.
    if (!entry->enabled) continue;
    const std::string_view notice = platform::In(entry->notice, station.language);
    if (!notice.empty()) ShowNotice(station, notice);
    const std::string_view status = platform::In(entry->statusText, station.language);
    const std::string_view mode = list.statusField == StatusField::kMode ? status : "";
    const std::string_view vfo = list.statusField == StatusField::kVfo ? status : "";
    if (entry->command.opcode == protocol::opcodes::kSplit) {
      // Split alternates on and off with every choice, for the whole run; a
      // command that did not go out changed nothing at the radio.
      const bool on = !station.transmitter.Sent().split;
      SendCatCommand(station, "", mode, vfo, protocol::SplitCommand(on));
    } else {
      SendCatCommand(station, "", mode, vfo, entry->command);
    }
  }
  windows::CloseWindow(video);
}

}  // namespace

void SelectMode(Station& station) { RunList(station, station.menus.modeMenu, ModeList()); }
void SelectVfo(Station& station) { RunList(station, station.menus.vfoMenu, VfoList()); }
void StepBand(Station& station) { RunList(station, station.menus.stepMenu, StepList()); }

}  // namespace ft757::cat
