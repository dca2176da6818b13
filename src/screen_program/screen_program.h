#pragma once
// The screen program itself, on a station the way of running has prepared
// (its screen open, its line open): it knows nothing of how it was started.

#include "cat/station.h"

namespace ft757::screen_program {

// Clears the screen, prepares the window stack and draws the menu-bar window
// and the work frame. The serial line is opened by the entry point beforehand.
void StartUp(cat::Station& station);
// Clears the screen once more after the main loop has ended.
void ShutDown(cat::Station& station);
// Start-up, the main loop until the user quits, and shut-down.
void RunScreenProgram(cat::Station& station);

}  // namespace ft757::screen_program
