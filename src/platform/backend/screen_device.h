#pragma once
// What the screen presenter draws on: a terminal or a console window seen as
// a grid of cells, addressed from its top left (0-based), with one cursor.

#include <span>

#include "platform/text_page.h"

namespace ft757::platform::backend {

struct ScreenSize {
  int columns = 0;
  int rows = 0;
};

class ScreenDevice {
 public:
  virtual ~ScreenDevice() = default;
  // The cells the device shows now.
  virtual ScreenSize Size() const = 0;
  // Draws `cells` on `row` from `col` on, left to right.
  virtual void WriteCells(int row, int col, std::span<const Cell> cells) = 0;
  // Moves the cursor to the cell; whether it is seen is ShowCursor's.
  virtual void PlaceCursor(int row, int col) = 0;
  virtual void ShowCursor(bool shown) = 0;
  // Blanks the device, and forgets what it showed, so that what is written
  // next is drawn afresh.
  virtual void Clear() = 0;
  // Sends what was drawn since the last flush.
  virtual void Flush() = 0;
};

}  // namespace ft757::platform::backend
