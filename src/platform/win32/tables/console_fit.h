#pragma once
// Whether the Windows console shows the whole page, whether it has room for
// it, and what a look at its size does while the size message stands. Pure,
// so the decisions are checked on every platform.

namespace ft757::platform::win32 {

struct ConsoleSize {
  int width = 0;
  int height = 0;
};

// What the console tells of our screen buffer: its window, the buffer, and
// the largest window the screen and font allow (0 x 0 where it cannot tell).
struct ConsoleGeometry {
  ConsoleSize window;
  ConsoleSize buffer;
  ConsoleSize largest;
};

// Window and buffer both hold the page.
bool ShowsPage(const ConsoleGeometry& console, ConsoleSize page);

// A window of the page's size would fit on the screen.
bool HasRoomForPage(const ConsoleGeometry& console, ConsoleSize page);

enum class SizeLook {
  kKeepMessage,  // still too small
  kShowPage,     // the window has grown to hold the page
  kFitWindow,    // there is room now (a smaller font, a larger screen), though
                 // nothing grew on its own: buffer and window are made the page's size
};

// The look taken now and then while the size message stands, as a console
// may grow without telling (a font made smaller changes no buffer size).
SizeLook LookWhileTooSmall(const ConsoleGeometry& console, ConsoleSize page);

}  // namespace ft757::platform::win32
