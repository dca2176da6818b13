#pragma once
// The screen as the window layer sees it: the text page, the console on it and
// the stack of open windows with their save buffer.

#include <array>
#include <cstdint>

#include "platform/console.h"
#include "platform/text_page.h"

namespace ft757::windows {

// One open window. Level 0 stands for the bare screen.
struct TextWindow {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  int textAttr = 0;
  int shadow = 0;
  int cursorRow = 0;
  int cursorCol = 0;
  int blockStart = 0;  // first cell of the window's block in the save buffer
};

inline constexpr int kWindowLevels = 31;       // levels 0 to 30
inline constexpr int kMaxOpenWindows = 29;     // opening level k also writes k + 1
inline constexpr int kSaveBufferCells = 8001;  // cells 0 to 8000

using SaveBuffer = std::array<platform::Cell, kSaveBufferCells>;

struct WindowStack {
  std::array<TextWindow, kWindowLevels> windows{};
  int level = 0;  // number of open windows, and the current window's index
  SaveBuffer saveBuffer{};
};

struct Video {
  Video(platform::TextPage& p, platform::Console& c) : page(p), console(c) {}
  platform::TextPage& page;
  platform::Console& console;
  WindowStack stack;
};

inline const TextWindow& CurrentWindow(const Video& video) {
  return video.stack.windows[static_cast<std::size_t>(video.stack.level)];
}

}  // namespace ft757::windows
