#include "windows/window_stack.h"

#include "windows/attributes.h"
#include "windows/frame_styles.h"

namespace ft757::windows {
namespace {

// The rectangle that a window's block in the save buffer covers: the window
// itself, widened and lengthened to take in the cells its shadow changes.
struct SavedArea {
  int top, left, rows, cols;
};

SavedArea SavedAreaOf(int top, int left, int height, int width, int shadow) {
  if (shadow == 0) return {top, left, height, width};
  const bool toTheLeft = shadow % 2 != 0;
  return {top, toTheLeft ? left - 2 : left, height + 1, width + 2};
}

int CellsOf(const SavedArea& area) { return area.rows * area.cols; }

// Copies between the page and the save buffer; cells past the end of the
// buffer are neither saved nor restored, so a caller that overfills it loses
// only the picture, never memory.
void SaveArea(Video& video, const SavedArea& area, int blockStart) {
  int slot = blockStart;
  for (int r = 0; r < area.rows; ++r) {
    video.page.WaitRetrace();
    for (int c = 0; c < area.cols; ++c, ++slot) {
      const platform::Cell cell = video.page.At(area.top + r, area.left + c);
      if (slot >= 0 && slot < kSaveBufferCells) video.stack.saveBuffer[static_cast<std::size_t>(slot)] = cell;
    }
  }
}

void RestoreArea(Video& video, const SavedArea& area, int blockStart) {
  int slot = blockStart;
  for (int r = 0; r < area.rows; ++r) {
    video.page.WaitRetrace();
    for (int c = 0; c < area.cols; ++c, ++slot) {
      if (slot < 0 || slot >= kSaveBufferCells) continue;
      video.page.Write(video.page.IndexOf(area.top + r, area.left + c),
                       video.stack.saveBuffer[static_cast<std::size_t>(slot)]);
    }
  }
}

void PutCell(Video& video, int row, int col, std::uint8_t character, int attr) {
  video.page.Write(video.page.IndexOf(row, col), platform::MakeCell(character, static_cast<std::uint8_t>(attr)));
}

// Gives a shadow cell the shadow attribute, keeping its character (codes 1
// and 2) or filling it with the code's shade character.
void ShadowCell(Video& video, int row, int col, int shadowAttr, int shadow) {
  static constexpr std::uint8_t kFill[] = {0, 0, 0xDB, 0xB0, 0xB1, 0xB2};
  const int kind = (shadow + 1) / 2;  // 1 keeps the character, 2-5 fill
  const std::uint8_t character =
      kind <= 1 || kind > 5 ? platform::CellChar(video.page.At(row, col)) : kFill[kind];
  PutCell(video, row, col, character, shadowAttr);
}

void DrawShadow(Video& video, int top, int left, int height, int width, int shadowAttr, int shadow) {
  const bool toTheLeft = shadow % 2 != 0;
  const int stripCol = toTheLeft ? left - 2 : left + width;
  // The strip beside the window, from its upper end down; on the left it
  // reaches the row below the window, on the right that corner belongs to
  // the row below.
  const int stripBottom = toTheLeft ? top + height : top + height - 1;
  for (int row = top + 1; row <= stripBottom; ++row) {
    video.page.WaitRetrace();
    ShadowCell(video, row, stripCol, shadowAttr, shadow);
    ShadowCell(video, row, stripCol + 1, shadowAttr, shadow);
  }
  const int below = top + height;
  const int first = toTheLeft ? left - 2 : left + 2;
  const int last = toTheLeft ? left + width - 3 : left + width + 1;
  video.page.WaitRetrace();
  for (int col = first; col <= last; ++col) ShadowCell(video, below, col, shadowAttr, shadow);
}

void DrawWindow(Video& video, int top, int left, int height, int width, int textAttr, int frameAttr,
                int frameStyle, int shadowAttr, int shadow) {
  const FrameStyle& style = FrameStyles[static_cast<std::size_t>(
      frameStyle >= 0 && frameStyle < kFrameStyleCount ? frameStyle : 0)];
  const int bottom = top + height - 1;
  const int right = left + width - 1;

  PutCell(video, bottom, right, style[3], frameAttr);
  PutCell(video, bottom, left, style[2], frameAttr);
  PutCell(video, top, right, style[1], frameAttr);
  PutCell(video, top, left, style[0], frameAttr);
  for (int col = left + 1; col < right; ++col) PutCell(video, top, col, style[5], frameAttr);
  for (int col = left + 1; col < right; ++col) PutCell(video, bottom, col, style[5], frameAttr);
  for (int row = top + 1; row < bottom; ++row) PutCell(video, row, left, style[4], frameAttr);
  for (int row = top + 1; row < bottom; ++row) PutCell(video, row, right, style[4], frameAttr);

  for (int row = top + 1; row < bottom; ++row) {
    video.page.WaitRetrace();
    for (int col = left + 1; col < right; ++col) PutCell(video, row, col, ' ', textAttr);
  }
  if (shadow != 0) DrawShadow(video, top, left, height, width, shadowAttr, shadow);
}

}  // namespace

void InitWindowStack(Video& video) {
  video.stack = WindowStack{};
  video.stack.windows[0].textAttr = video.console.AttrUnderCursor();
}

void OpenWindow(Video& video, int top, int left, int height, int width, int textAttr, int frameAttr,
                int frameStyle, int shadowAttr, int shadow) {
  WindowStack& stack = video.stack;
  // Opening one more than the stack holds would write past its records; such
  // a window is not opened at all.
  if (stack.level < 0 || stack.level >= kMaxOpenWindows) return;
  const int cursorRow = video.console.CursorRow();
  const int cursorCol = video.console.CursorCol();
  const int k = ++stack.level;
  TextWindow& w = stack.windows[static_cast<std::size_t>(k)];
  const SavedArea area = SavedAreaOf(top, left, height, width, shadow);
  stack.windows[static_cast<std::size_t>(k + 1)].blockStart = w.blockStart + CellsOf(area);
  w.top = top;
  w.left = left;
  w.height = height;
  w.width = width;
  w.textAttr = textAttr;
  w.shadow = shadow;
  w.cursorRow = cursorRow;
  w.cursorCol = cursorCol;
  SaveArea(video, area, w.blockStart);
  DrawWindow(video, top, left, height, width, textAttr, frameAttr, frameStyle, shadowAttr, shadow);
  video.console.SetCursor(top + 1, left + 1);
  SetTextColour(video, textAttr);
}

void DrawFrame(Video& video, int top, int left, int height, int width, int textAttr, int frameAttr,
               int frameStyle, int shadowAttr, int shadow) {
  DrawWindow(video, top, left, height, width, textAttr, frameAttr, frameStyle, shadowAttr, shadow);
}

void CloseWindow(Video& video) {
  WindowStack& stack = video.stack;
  if (stack.level <= 0) return;
  const TextWindow& w = stack.windows[static_cast<std::size_t>(stack.level)];
  RestoreArea(video, SavedAreaOf(w.top, w.left, w.height, w.width, w.shadow), w.blockStart);
  --stack.level;
  video.console.SetCursor(w.cursorRow, w.cursorCol);
  SetTextColour(video, stack.windows[static_cast<std::size_t>(stack.level)].textAttr);
}

}  // namespace ft757::windows
