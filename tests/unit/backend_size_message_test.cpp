#include <gtest/gtest.h>

#include "platform/backend/size_message.h"

namespace ft757 {
namespace {

// The message stands in the middle of the screen there is, and is cut to it.
TEST(SizeMessage, IsCentredOnTheScreenThereIs) {
  const std::vector<PlacedLine> lines = SizeMessage(80, 25, 60, 20);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Das Terminal ist zu klein:");
  EXPECT_EQ(lines[1].text, "80 x 25 Zeichen n\x94tig, jetzt 60 x 20.");
  EXPECT_EQ(lines[2].text, "Bitte das Fenster vergr\x94\xE1" "ern.");
  const int columns[] = {17, 11, 15};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].row, 8 + static_cast<int>(i));
    EXPECT_EQ(lines[i].col, columns[i]);
  }

  const std::vector<PlacedLine> tiny = SizeMessage(80, 25, 10, 2);
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0].row, 0);
  EXPECT_EQ(tiny[0].col, 0);
  EXPECT_EQ(tiny[0].text, "Das Termin");
  EXPECT_EQ(tiny[1].text, "80 x 25 Ze");
}

}  // namespace
}  // namespace ft757
