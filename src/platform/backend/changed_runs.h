#pragma once
// The runs of cells of the page that changed since they were last drawn.

#include <vector>

#include "platform/text_page.h"

namespace ft757::platform::backend {

// One run of changed cells on one row (0-based, columns inclusive).
struct CellRun {
  int row;
  int first;
  int last;
  bool operator==(const CellRun&) const = default;
};

// The runs to draw so that a screen shows `page`: within each damaged span,
// from its first to its last cell that differs from `shown`, which is
// brought up to date. With `all`, every row whole.
std::vector<CellRun> ChangedRuns(const TextPage& page, const std::vector<RowDamage>& damage,
                                 std::vector<Cell>& shown, bool all);

}  // namespace ft757::platform::backend
