#pragma once
// The text page as the Windows console's character cells: each cell's glyph
// in UTF-16 and its attribute byte as the console's attribute word, and the
// runs of cells that changed since they were last written.

#include <cstdint>
#include <vector>

#include "platform/text_page.h"

namespace ft757 {

struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 0x07;
  bool operator==(const ConsoleCell&) const = default;
};

// Every glyph of code page 437 is in the Basic Multilingual Plane, so one
// UTF-16 unit each; the attribute byte is the console's colour bits as they stand.
ConsoleCell ConsoleCellOf(Cell cell);

// One run of changed cells on one row (0-based, columns inclusive).
struct CellRun {
  int row;
  int first;
  int last;
  bool operator==(const CellRun&) const = default;
};

// The runs to write so that the console shows `page`: within each damaged
// span, from its first to its last cell that differs from `shown`, which is
// brought up to date. With `all`, every row whole.
std::vector<CellRun> ChangedRuns(const TextPage& page, const std::vector<RowDamage>& damage,
                                 std::vector<Cell>& shown, bool all);

}  // namespace ft757
