#include "windows/attributes.h"

namespace ft757::windows {

int ColourAttr(int fg, int bg) {
  // A foreground of 16-31 means blinking: 112 more lands it on the blink bit.
  return fg + 16 * bg + (fg > 15 ? 112 : 0);
}

int AttrBackground(int attr) { return (attr / 16) & 7; }

int AttrForeground(int attr) { return (attr / 128) * 16 + (attr & 15); }

void SetTextColour(Video& video, int attr) {
  video.console.SetTextColour(AttrForeground(attr), AttrBackground(attr));
}

int VideoMode(const Video& video) { return video.page.VideoModeByte() & 0x0F; }

}  // namespace ft757::windows
