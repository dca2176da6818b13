#pragma once
// Colour attributes: foreground + 16 x background (+ 128 for blink).

#include "windows/video.h"

namespace ft757::windows {

int ColourAttr(int fg, int bg);
int AttrForeground(int attr);
int AttrBackground(int attr);
// The console writes with exactly this attribute from now on.
void SetTextColour(Video& video, int attr);
// The current video mode, low four bits; 7 is the monochrome text mode.
int VideoMode(const Video& video);

}  // namespace ft757::windows
