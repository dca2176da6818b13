#pragma once

#include "cat/station.h"

namespace ft757::screen_program {

// Fills the four menus of the station once, before the main loop's first pass.
void DefineMenus(cat::Station& station);

}  // namespace ft757::screen_program
