#pragma once

#include "menus/menu_definitions.h"
#include "menus/menu_navigation.h"
#include "platform/machine.h"
#include "windows/video.h"

namespace ft757::menus {

// The column where entry `entry` of the bar starts, in a window whose left
// column is `left`: the lists of the radio functions hang from it.
int BarEntryColumn(const MenuBarDefinition& menu, int left, int entry);

// Runs the bar in the current window; the result is in menu.selection.
void MenuBar(windows::Video& video, platform::Machine& machine, MenuNavigation& navigation, MenuBarDefinition& menu);

}  // namespace ft757::menus
