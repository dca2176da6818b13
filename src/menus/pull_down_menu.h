#pragma once

#include "menus/menu_definitions.h"
#include "menus/menu_navigation.h"
#include "platform/machine.h"
#include "windows/video.h"

namespace ft757::menus {

// Runs the list in the current window; the result is in menu.selection (and
// menu.defaultEntry).
void PullDownMenu(windows::Video& video, platform::Machine& machine, MenuNavigation& navigation,
                  PullDownDefinition& menu);

}  // namespace ft757::menus
