/*
 * Holds the cells and, for each row, one span around its changes: writes widen the span, and
 * taking the damage leaves clean rows behind.
 */
#include "platform/text_page.h"

#include <algorithm>

namespace ft757::platform {

TextPage::TextPage(std::uint8_t columns, std::uint8_t videoMode)
    : columns_(columns),
      videoMode_(videoMode),
      cells_(static_cast<std::size_t>(kScreenRows) * columns, MakeCell(' ', 0x07)),
      damage_(kScreenRows) {}

Cell TextPage::Read(int index) const {
  if (index < 0 || index >= CellCount()) return MakeCell(' ', 0x07);
  return cells_[static_cast<std::size_t>(index)];
}

void TextPage::Write(int index, Cell cell) {
  if (index < 0 || index >= CellCount()) return;
  auto& slot = cells_[static_cast<std::size_t>(index)];
  // Rewriting a cell with the same value marks nothing.
  if (slot == cell) return;
  slot = cell;
  RowDamage& row = damage_[static_cast<std::size_t>(index / columns_)];
  const int col = index % columns_;
  // A clean row holds 1 and 0, which must not enter the minimum: a first write at column 40 would
  // otherwise mark 1 to 40.
  if (row.Dirty()) {
    row.first = std::min(row.first, col);
    row.last = std::max(row.last, col);
  } else {
    row.first = row.last = col;
  }
}

std::vector<RowDamage> TextPage::TakeDamage() {
  std::vector<RowDamage> taken(kScreenRows);
  taken.swap(damage_);
  return taken;
}

void TextPage::DamageAll() {
  for (auto& row : damage_) {
    row.first = 0;
    row.last = columns_ - 1;
  }
}

}  // namespace ft757::platform
