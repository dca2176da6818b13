#include "screen_program/main_loop.h"

#include <iterator>
#include <string>

#include "cat/key_prompt.h"
#include "cat/radio_functions.h"
#include "menus/menu_bar.h"
#include "screen_program/define_menus.h"
#include "screen_program/info_screen.h"
#include "windows/attributes.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::screen_program {
namespace {

using MenuFunction = void (*)(cat::Station&);

// By the number of the chosen bar entry; entry 0 is unused.
constexpr MenuFunction kDispatch[] = {nullptr,         ShowInfo,       cat::EnterFrequency,
                                      cat::SelectMode, cat::SelectVfo, cat::StepBand};
constexpr int kFunctionCount = static_cast<int>(std::size(kDispatch)) - 1;

void WriteHintLine(windows::Video& video, platform::Language language) {
  // 17 blanks, the hint, then blanks up to the last column and no further.
  std::string line(17, ' ');
  line += platform::In(cat::kHintText, language);
  line.resize(80, ' ');
  windows::PutText(video, cat::kHintRow, 1, line, windows::ColourAttr(0, 7));
}

}  // namespace

void MainLoop(cat::Station& station) {
  windows::Video& video = station.video;
  menus::MenuBarDefinition& mainMenu = station.menus.mainMenu;
  DefineMenus(station);
  WriteHintLine(video, station.language);

  bool quitRequested = false;
  while (!quitRequested) {
    menus::MenuBar(video, station.machine, station.navigation, mainMenu);
    if (mainMenu.selection >= 1 && mainMenu.selection <= kFunctionCount) {
      kDispatch[mainMenu.selection](station);
    } else {
      // "Quit" or Escape: the bar's window goes and the screen is cleared in
      // the colour that closing it restored.
      windows::CloseWindow(video);
      video.console.Clear();
      quitRequested = true;
    }
  }
}

}  // namespace ft757::screen_program
