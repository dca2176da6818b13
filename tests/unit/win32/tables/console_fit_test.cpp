// The console's size against the page: when it shows the page, when it has
// room for it, and what the look taken while the size message stands does.

#include <gtest/gtest.h>

#include "platform/win32/tables/console_fit.h"

namespace ft757::platform::win32 {
namespace {

constexpr ConsoleSize kPage{80, 25};

TEST(ConsoleFit, TheLookWhileTooSmallShowsThePageOnceThereIsRoomForIt) {
  const struct {
    const char* what;
    ConsoleGeometry console;
    SizeLook look;
  } cases[] = {
      {"still small", {{60, 20}, {60, 20}, {60, 20}}, SizeLook::kKeepMessage},
      {"grown, window and buffer", {{80, 25}, {80, 25}, {200, 60}}, SizeLook::kShowPage},
      {"a larger window on a long buffer", {{100, 30}, {120, 9000}, {200, 60}}, SizeLook::kShowPage},
      // A smaller font or a larger screen: room now, though nothing grew.
      {"room, nothing grown", {{60, 20}, {60, 20}, {80, 25}}, SizeLook::kFitWindow},
      {"room in one direction only", {{60, 20}, {60, 20}, {120, 24}}, SizeLook::kKeepMessage},
      {"a console that cannot tell", {{60, 20}, {60, 20}, {0, 0}}, SizeLook::kFitWindow},
      {"one row short", {{80, 24}, {80, 24}, {80, 24}}, SizeLook::kKeepMessage},
  };
  for (const auto& c : cases) EXPECT_EQ(LookWhileTooSmall(c.console, kPage), c.look) << c.what;
}

TEST(ConsoleFit, ThePageShowsOnlyWhereWindowAndBufferBothHoldIt) {
  EXPECT_TRUE(ShowsPage({{80, 25}, {80, 25}, {0, 0}}, kPage));
  EXPECT_FALSE(ShowsPage({{80, 25}, {79, 300}, {0, 0}}, kPage));
  EXPECT_FALSE(ShowsPage({{79, 25}, {80, 25}, {0, 0}}, kPage));
  EXPECT_TRUE(ShowsPage({{40, 25}, {40, 25}, {0, 0}}, {40, 25}));
  EXPECT_TRUE(HasRoomForPage({{1, 1}, {1, 1}, {80, 25}}, kPage));
  EXPECT_FALSE(HasRoomForPage({{1, 1}, {1, 1}, {79, 50}}, kPage));
}

}  // namespace
}  // namespace ft757::platform::win32
