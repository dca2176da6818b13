#pragma once
// How one attribute byte of the text page looks on a terminal: the terminal's
// colour numbers and the video attributes that stand in for what it lacks.

#include <cstdint>

#include "platform/posix/terminal_screen.h"

namespace ft757::platform::posix {

struct CellLook {
  int foreground = -1;  // terminal colour number (ANSI order); -1 without colour
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool blink = false;
  bool invisible = false;  // shown as a blank
};

// The terminal colour (ANSI order: 1 red, 4 blue) of a PC colour 0-15 (PC
// order: 1 blue, 4 red); 8-15 are the bright ones.
int TerminalColour(int pcColour);

// Colour terminals show the PC colours: with fewer than 16 colours the bright
// foregrounds are the normal ones in bold. Monochrome terminals follow the
// monochrome display adapter: a light background is reverse video, the
// intensity bit bold, a blue foreground on black underlined, and black on
// black (also with intensity or blink) nothing at all.
CellLook LookOf(std::uint8_t attr, ColourDepth depth);

}  // namespace ft757::platform::posix
