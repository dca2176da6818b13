/*
 * Checks where the lines of the message about a too small terminal are placed and how they are
 * cut, on a 60 by 20 screen and on one of 10 by 2.
 */
#include <gtest/gtest.h>

#include "platform/backend/size_message.h"

namespace ft757::platform::backend {
namespace {

// The message stands in the middle of the screen there is, and is cut to it,
// in the language of the screens.
TEST(SizeMessage, IsCentredOnTheScreenThereIsInItsLanguage) {
  const struct {
    Language language;
    // The literal with \xE1 is split there because the hex escape would otherwise take in the "e"
    // that follows.
    const char* lines[3];
    int columns[3];
    const char* cut[2];
  } cases[] = {
      {Language::kGerman,
       {"Das Terminal ist zu klein:", "80 x 25 Zeichen n\x94tig, jetzt 60 x 20.", "Bitte das Fenster vergr\x94\xE1" "ern."},
       {17, 11, 15},
       {"Das Termin", "80 x 25 Ze"}},
      {Language::kEnglish,
       {"The terminal is too small:", "80 x 25 characters needed, now 60 x 20", "Please make the window larger."},
       {17, 11, 15},
       {"The termin", "80 x 25 ch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    const std::vector<PlacedLine> lines = SizeMessage(80, 25, 60, 20, c.language);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i]);
      // Positions count from 0: three lines on 20 rows start at row (20 - 3) / 2 = 8, and 26
      // characters in 60 columns at column 17.
      EXPECT_EQ(lines[i].row, 8 + static_cast<int>(i));
      EXPECT_EQ(lines[i].col, c.columns[i]);
    }

    const std::vector<PlacedLine> tiny = SizeMessage(80, 25, 10, 2, c.language);
    // Two rows leave no room for the third line.
    ASSERT_EQ(tiny.size(), 2u);
    EXPECT_EQ(tiny[0].row, 0);
    EXPECT_EQ(tiny[0].col, 0);
    EXPECT_EQ(tiny[0].text, c.cut[0]);
    EXPECT_EQ(tiny[1].text, c.cut[1]);
  }
}

}  // namespace
}  // namespace ft757::platform::backend
