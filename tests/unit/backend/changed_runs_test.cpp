// The runs of the page that changed since they were last drawn.

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/changed_runs.h"
#include "platform/text_page.h"

namespace ft757::platform::backend {
namespace {

TEST(ChangedRuns, WriteOnlyFromTheFirstToTheLastCellThatDiffers) {
  TextPage page;
  std::vector<Cell> shown(static_cast<std::size_t>(page.CellCount()), 0);
  ChangedRuns(page, page.TakeDamage(), shown, true);

  // Row 3 written over columns 10-20, but only 12 and 15 change; row 5
  // written with what it already shows.
  for (int col = 10; col <= 20; ++col) page.Write(page.IndexOf(3, col), page.At(3, col));
  page.Write(page.IndexOf(3, 12), MakeCell('x', 0x17));
  page.Write(page.IndexOf(3, 15), MakeCell('y', 0x17));
  page.Write(page.IndexOf(5, 1), page.At(5, 1));
  const std::vector<CellRun> runs = ChangedRuns(page, page.TakeDamage(), shown, false);
  EXPECT_EQ(runs, (std::vector<CellRun>{{2, 11, 14}}));
  EXPECT_EQ(shown[static_cast<std::size_t>(page.IndexOf(3, 15))], MakeCell('y', 0x17));
  // Nothing left to write.
  EXPECT_TRUE(ChangedRuns(page, page.TakeDamage(), shown, false).empty());
  // After a resize every row goes out whole.
  const std::vector<CellRun> all = ChangedRuns(page, page.TakeDamage(), shown, true);
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all.back(), (CellRun{24, 0, 79}));
}

}  // namespace
}  // namespace ft757::platform::backend
