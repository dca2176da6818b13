#pragma once

#include "menus/menu_definitions.h"
#include "menus/menu_navigation.h"
#include "platform/keyboard.h"
#include "windows/video.h"

namespace ft757 {

// Runs the bar in the current window; the result is in menu.selection.
void MenuBar(Video& video, Keyboard& keyboard, MenuNavigation& navigation, MenuBarDefinition& menu);

}  // namespace ft757
