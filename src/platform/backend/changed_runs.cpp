/*
 * Narrows each damaged row to the span between its outermost differing cells and copies that span
 * into `shown`, so the caller must draw each run it gets or the copy and the screen drift apart.
 */
#include "platform/backend/changed_runs.h"

namespace ft757::platform::backend {

std::vector<CellRun> ChangedRuns(const TextPage& page, const std::vector<RowDamage>& damage,
                                 std::vector<Cell>& shown, bool all) {
  const int columns = page.ColumnCountByte();
  std::vector<CellRun> runs;
  for (int row = 0; row < kScreenRows; ++row) {
    const std::size_t index = static_cast<std::size_t>(row);
    // A row beyond the end of `damage` gets the span 1 to 0, which is empty and is skipped below.
    int first = all ? 0 : index < damage.size() ? damage[index].first : 1;
    int last = all ? columns - 1 : index < damage.size() ? damage[index].last : 0;
    if (!all) {
      const auto same = [&](int col) { return shown[static_cast<std::size_t>(row * columns + col)] == page.Read(row * columns + col); };
      while (first <= last && same(first)) ++first;
      while (last >= first && same(last)) --last;
    }
    if (first > last) continue;
    for (int col = first; col <= last; ++col) {
      shown[static_cast<std::size_t>(row * columns + col)] = page.Read(row * columns + col);
    }
    runs.push_back({row, first, last});
  }
  return runs;
}

}  // namespace ft757::platform::backend
