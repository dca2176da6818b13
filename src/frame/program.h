#pragma once

#include "cat/station.h"

namespace ft757 {

// Clears the screen, prepares the window stack and draws the menu-bar window
// and the work frame. The serial line is opened by the entry point beforehand.
void StartUp(Station& station);
// Clears the screen once more after the main loop has ended.
void ShutDown(Station& station);
// Start-up, the main loop and shut-down, on an already prepared machine.
void RunProgram(Station& station);

}  // namespace ft757
