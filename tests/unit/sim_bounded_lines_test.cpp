// The report's lines kept at the start and the end, the rest counted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/bounded_lines.h"

namespace ft757::sim {
namespace {

// Gives an empty list when last is below first, which is how the case with nothing added gets no
// lines.
std::vector<std::string> Numbered(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back(std::to_string(i));
  return lines;
}

TEST(BoundedLines, KeepsTheFirstAndTheLastAndCountsTheRest) {
  const struct {
    int added;
    std::vector<std::string> kept;
  } cases[] = {
      {0, {}},
      {3, Numbered(1, 3)},
      {5, Numbered(1, 5)},
      {6, {"1", "2", "... 1 line not shown ...", "4", "5", "6"}},
      {1003, {"1", "2", "... 998 lines not shown ...", "1001", "1002", "1003"}},
  };
  for (const auto& c : cases) {
    BoundedLines lines(2, 3);
    for (const std::string& line : Numbered(1, c.added)) lines.Add(line);
    EXPECT_EQ(lines.Lines(), c.kept) << c.added;
    EXPECT_EQ(lines.Empty(), c.added == 0);
  }
}

TEST(BoundedLines, CountsAreGroupedByThousands) {
  const struct {
    // The values 999 and 1000 lie on either side of the first comma.
    std::size_t count;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {993412, "993,412"}, {1234567890, "1,234,567,890"}};
  for (const auto& c : cases) EXPECT_EQ(GroupedCount(c.count), c.text);
}

}  // namespace
}  // namespace ft757::sim
