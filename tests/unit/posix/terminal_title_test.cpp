// The terminal's title: which terminals get one and in what codes, the title
// before kept on the terminal's stack.

#include <gtest/gtest.h>

#include "platform/posix/terminal_title.h"

namespace ft757::platform::posix {
namespace {

TEST(TerminalTitle, ByTheEntrysStatusLineElseXtermsCodeElseNone) {
  const struct {
    const char* term;
    bool hs;
    const char* tsl;
    const char* fsl;
    const char* start;  // empty: no title
    const char* end;
  } cases[] = {
      {"tmux-256color", true, "\033]0;", "\007", "\033]0;", "\007"},
      {"xterm-256color", false, nullptr, nullptr, "\033]2;", "\007"},
      {"screen", false, nullptr, nullptr, "\033]2;", "\007"},
      {"rxvt-unicode-256color", false, nullptr, nullptr, "\033]2;", "\007"},
      // The Linux console would print the title's text as cells.
      {"linux", false, nullptr, nullptr, "", ""},
      {"vt100", false, nullptr, nullptr, "", ""},
      {"dumbish", true, nullptr, "\007", "", ""},
  };
  for (const auto& c : cases) {
    const TitleCodes codes = TitleCodesFor(c.term, c.hs, c.tsl, c.fsl);
    EXPECT_EQ(codes.start, c.start) << c.term;
    EXPECT_EQ(codes.end, c.end) << c.term;
    EXPECT_EQ(codes.Usable(), *c.start != '\0') << c.term;
  }
}

TEST(TerminalTitle, TheOldOneIsPushedAndControlsAreLeftOut) {
  const TitleCodes codes{"\033]2;", "\007"};
  EXPECT_EQ(TitleShown(codes, "ft757cat - simulated radio"), "\033[22;0t\033]2;ft757cat - simulated radio\007");
  EXPECT_EQ(TitleShown(codes, "a\007b\033]c\x7f"), "\033[22;0t\033]2;ab]c\007");
  EXPECT_EQ(TitleShown(TitleCodes{}, "anything"), "");
  EXPECT_EQ(kTitleBack, "\033[23;0t");
}

}  // namespace
}  // namespace ft757::platform::posix
