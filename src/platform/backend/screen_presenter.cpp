/*
 * Draws the cells in which the page differs from shown_, then sets the cursor and flushes. A
 * device too small for the page gets the size message instead, and tooSmall_ keeps later calls
 * from drawing it again. The message replaces the page on the device, so the first Present() that
 * fits clears the device and draws every row.
 */
#include "platform/backend/screen_presenter.h"

#include <span>

#include "platform/backend/changed_runs.h"
#include "platform/backend/size_message.h"

namespace ft757::platform::backend {

ScreenPresenter::ScreenPresenter(TextPage& page, const Console& console, ScreenDevice& device, Language language)
    : page_(page), console_(console), device_(device), language_(language), shown_(static_cast<std::size_t>(page.CellCount()), 0) {}

bool ScreenPresenter::Fits(ScreenSize size) const {
  return size.rows >= kScreenRows && size.columns >= page_.ColumnCountByte();
}

void ScreenPresenter::Present() {
  // Taken before the size check, so damage is dropped while the device is too small; the full
  // redraw afterwards makes up for it.
  const std::vector<RowDamage> damage = page_.TakeDamage();
  const ScreenSize size = device_.Size();
  if (!Fits(size)) {
    if (!tooSmall_) ShowSizeMessage(size);
    return;
  }
  const bool all = redrawAll_ || tooSmall_;
  redrawAll_ = false;
  tooSmall_ = false;
  if (all) device_.Clear();
  const int columns = page_.ColumnCountByte();
  std::vector<Cell> cells;
  for (const CellRun& run : ChangedRuns(page_, damage, shown_, all)) {
    cells.clear();
    for (int col = run.first; col <= run.last; ++col) cells.push_back(page_.Read(run.row * columns + col));
    device_.WriteCells(run.row, run.first, cells);
  }
  PlaceCursor();
  device_.Flush();
}

void ScreenPresenter::Redraw() {
  // Stays set while the device is too small, so clearing tooSmall_ here does not lose the full
  // redraw.
  redrawAll_ = true;
  tooSmall_ = false;  // a message, if still needed, is shown with the new size
  page_.DamageAll();
  Present();
}

void ScreenPresenter::ShowSizeMessage(ScreenSize size) {
  tooSmall_ = true;
  device_.Clear();
  std::vector<Cell> cells;
  for (const PlacedLine& line : SizeMessage(page_.ColumnCountByte(), kScreenRows, size.columns, size.rows, language_)) {
    cells.clear();
    for (const char ch : line.text) cells.push_back(MakeCell(static_cast<std::uint8_t>(ch), 0x07));
    device_.WriteCells(line.row, line.col, cells);
  }
  SetCursorShown(false);
  device_.Flush();
}

void ScreenPresenter::PlaceCursor() {
  const int row = console_.CursorRow();
  const int col = console_.CursorCol();
  const bool visible =
      console_.CursorVisible() && row >= 1 && row <= kScreenRows && col >= 1 && col <= page_.ColumnCountByte();
  // The console counts from 1 and the device from 0; on an 80-column page a cursor at column 81 is
  // hidden, not placed.
  if (visible) device_.PlaceCursor(row - 1, col - 1);
  SetCursorShown(visible);
}

void ScreenPresenter::SetCursorShown(bool shown) {
  const int wanted = shown ? 1 : 0;
  // The initial -1 matches neither state, so the first call always reaches the device.
  if (cursorShown_ == wanted) return;
  device_.ShowCursor(shown);
  cursorShown_ = wanted;
}

}  // namespace ft757::platform::backend
