#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/text_page.h"
#include "platform/win32/console_screen.h"

namespace ft757::platform::win32 {
namespace {

// The tests run with standard input and output on pipes, as a program
// started from a script would: the screen refuses, says why, and leaves the
// page as it was.
TEST(ConsoleScreen, RefusesWithoutAConsole) {
  TextPage page;
  Console console(page);
  page.SetVideoModeByte(kMonochromeTextMode);
  std::string error;
  EXPECT_EQ(ConsoleScreen::Open(page, console, error), nullptr);
  EXPECT_EQ(error.rfind("standard input and output are not a console\n", 0), 0u) << error;
  EXPECT_EQ(page.VideoModeByte(), kMonochromeTextMode);
}

}  // namespace
}  // namespace ft757::platform::win32
