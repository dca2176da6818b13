#pragma once

#include "cat/station.h"

namespace ft757::screen_program {

// Fills the menus, writes the hint line, then runs the menu bar and its
// functions until the user quits.
void MainLoop(cat::Station& station);

}  // namespace ft757::screen_program
