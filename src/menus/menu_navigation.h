#pragma once

namespace ft757::menus {

// Shared by the menu bar and the pull-down lists only: how Left and Right in
// an open list travel to the neighbouring bar entry.
struct MenuNavigation {
  bool menuBarActive = false;
  bool menuOpen = false;
  int barStep = 0;  // -1, 0 or +1
};

}  // namespace ft757::menus
