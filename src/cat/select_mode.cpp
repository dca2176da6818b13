#include <array>
#include <cstdint>
#include <string_view>

#include "cat/function_windows.h"
#include "cat/radio_functions.h"
#include "cat/send_cat_command.h"
#include "menus/pull_down_menu.h"
#include "windows/window_stack.h"

namespace ft757 {
namespace {

struct ModeChoice {
  std::string_view statusText;  // empty for a separator row, which sends nothing
  std::uint8_t code = 0;
};

// By entry number of the mode list; entry 0 is unused.
constexpr std::array<ModeChoice, 9> kModeChoices{{
    {},
    {" LSB ", modes::kLsb},
    {" USB ", modes::kUsb},
    {},
    {" CW-W", modes::kCwWide},
    {" CW-N", modes::kCwNarrow},
    {},
    {"  AM ", modes::kAm},
    {"  FM ", modes::kFm},
}};

}  // namespace

void SelectMode(Station& station) {
  Video& video = station.video;
  PullDownDefinition& menu = station.menus.modeMenu;
  OpenListWindow(video, 3, 30, 10, 25);
  for (;;) {
    PullDownMenu(video, station.machine.keyboard, station.navigation, menu);
    if (menu.selection < 1 || menu.selection >= static_cast<int>(kModeChoices.size())) break;
    const ModeChoice& choice = kModeChoices[static_cast<std::size_t>(menu.selection)];
    if (!choice.statusText.empty()) SendCatCommand(station, "", choice.statusText, "", ModeCommand(choice.code));
  }
  CloseWindow(video);
}

}  // namespace ft757
