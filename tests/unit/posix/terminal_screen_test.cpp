// The renderer and the keyboard on a pseudo-terminal: what reaches the
// terminal's side is read back from the master and checked for a few facts.

#include <asio/io_context.hpp>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/posix/terminal_input.h"
#include "platform/posix/terminal_screen.h"
#include "platform/text_page.h"
#include "pseudo_terminal.h"

namespace ft757::platform::posix {
namespace {

using namespace std::chrono_literals;

// Page state carries over from one Present to the next here, so the order of the steps matters: a
// full draw, a draw of one change, an empty draw, then the way out.
TEST(TerminalScreen, DrawsThePageInColourAndThenOnlyWhatChanged) {
  OpenTerminal s("xterm-256color", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  EXPECT_EQ(s.screen->Depth(), ColourDepth::kSixteen);
  EXPECT_EQ(s.page.VideoModeByte(), kColourTextMode);
  // The attribute's high half is the background and its low half the foreground. 0x1F is
  // background 1, blue, and foreground 15, bright white. The PC numbers blue 1 where ANSI numbers
  // it 4, so it is expected below as 44, and the white as 97.
  s.page.Write(s.page.IndexOf(1, 1), MakeCell(0xC9, 0x1F));   // ╔ white on blue
  s.page.Write(s.page.IndexOf(2, 2), MakeCell(0x81, 0x17));   // ü light grey on blue
  // Writing the bottom right cell can make a terminal that wraps lines scroll, so it is a case of
  // its own. 0x7E has foreground 14, yellow, expected as 93.
  s.page.Write(s.page.IndexOf(25, 80), MakeCell('Z', 0x7E));  // the very last cell
  s.screen->Present();
  const std::string first = s.tty.Take();
  EXPECT_TRUE(Has(first, "\033[?1049h")) << "alternate screen";
  EXPECT_TRUE(Has(first, "╔"));
  EXPECT_TRUE(Has(first, "ü"));
  EXPECT_TRUE(Has(first, "Z"));
  EXPECT_TRUE(Has(first, "\033[97m")) << "bright white foreground";
  EXPECT_TRUE(Has(first, "\033[44m")) << "blue background";
  EXPECT_TRUE(Has(first, "\033[93m")) << "yellow foreground";
  EXPECT_TRUE(Has(first, "\033[?25l")) << "cursor hidden";

  // One cell among 2000 changes. 0x5F has background 5, magenta, which is 45 in ANSI codes.
  s.page.Write(s.page.IndexOf(10, 10), MakeCell('X', 0x5F));
  s.console.SetCursor(12, 30);
  s.console.ShowCursor(true);
  s.screen->Present();
  const std::string second = s.tty.Take();
  EXPECT_TRUE(Has(second, "X"));
  EXPECT_TRUE(Has(second, "\033[45m")) << "magenta background";
  EXPECT_FALSE(Has(second, "╔")) << "unchanged cells are not sent again";
  EXPECT_TRUE(Has(second, "\033[12;30H")) << "cursor placed";
  EXPECT_TRUE(Has(second, "\033[?25h")) << "cursor shown";
  // A redraw of all 2000 cells could not fit in 80 bytes, so this bound catches one even where the
  // drawn text would look right.
  EXPECT_LT(second.size(), 80u);

  s.screen->Present();
  EXPECT_FALSE(Has(s.tty.Take(), "X")) << "nothing new, nothing sent";

  s.screen->Restore();
  EXPECT_TRUE(Has(s.tty.Take(), "\033[?1049l")) << "alternate screen left";
  // Leaving twice, by the screen and then by the free function, must send nothing more: the
  // terminal already belongs to whatever comes after.
  s.screen->Restore();
  RestoreTerminal();
  EXPECT_EQ(s.tty.Take(), "");
}

TEST(TerminalScreen, MonochromeTerminalGetsModeSevenAndVideoAttributes) {
  OpenTerminal s("vt100", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  EXPECT_EQ(s.screen->Depth(), ColourDepth::kMonochrome);
  EXPECT_EQ(s.page.VideoModeByte(), kMonochromeTextMode);
  // 0x70 is black on light grey, the PC's inverse, which a terminal without colours can show only
  // as reverse video.
  s.page.Write(s.page.IndexOf(3, 3), MakeCell('R', 0x70));
  s.page.Write(s.page.IndexOf(4, 4), MakeCell('%', 0x00));  // black on black: not shown
  s.screen->Present();
  const std::string output = s.tty.Take();
  // Reverse video right before the R (vt100 also shifts back to ASCII there).
  EXPECT_TRUE(std::regex_search(output, std::regex("\033\\[(0;)?7m\017?R"))) << ::testing::PrintToString(output);
  EXPECT_FALSE(Has(output, "%"));
  // This prefix begins the foreground codes 30 to 37, so one check covers them all.
  EXPECT_FALSE(Has(output, "\033[3")) << "no colour";
}

TEST(TerminalScreen, TooSmallTerminalShowsTheSizeUntilItGrows) {
  OpenTerminal s("xterm-256color", 60, 20);
  ASSERT_TRUE(s.screen) << s.error;
  asio::io_context io;
  TerminalKeys keyboard(*s.screen, io);
  // The page keeps this cell while only the message is shown. It is not written again, so its
  // appearance after the resize proves that the page itself was drawn.
  s.page.Write(0, MakeCell(0xC9, 0x1F));
  s.screen->Present();
  const std::string small = s.tty.Take();
  EXPECT_TRUE(Has(small, "Das Terminal ist zu klein:"));
  EXPECT_TRUE(Has(small, "80 x 25 Zeichen nötig, jetzt 60 x 20."));
  EXPECT_FALSE(Has(small, "╔"));
  s.tty.Type("F\r");
  std::this_thread::sleep_for(60ms);
  EXPECT_FALSE(keyboard.Waiting()) << "keys typed at the message would act blind";

  s.tty.Resize(80, 25);
  // The kernel signals a resize only to the terminal's foreground process group, so the test
  // raises the signal itself.
  std::raise(SIGWINCH);
  EXPECT_FALSE(keyboard.Waiting()) << "a resize is no key";
  // No Present follows the resize: the redraw has to come from the signal or from the look for a
  // key.
  const std::string grown = s.tty.Take();
  EXPECT_TRUE(Has(grown, "╔"));
  EXPECT_FALSE(Has(grown, "klein"));
  s.tty.Type("G");
  std::this_thread::sleep_for(60ms);
  ASSERT_TRUE(keyboard.Waiting()) << "the page is seen again";
  // Had the F or the Return typed at the message been kept, it would come out here before the G.
  EXPECT_EQ(keyboard.keys.ReadKey().character, 'G');
}

// Only the state the program comes to wait in reaches the terminal.
TEST(TerminalKeyboard, KeysTypedAheadAreTakenWithoutDrawingTheStatesBetween) {
  OpenTerminal s("xterm-256color", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  asio::io_context io;
  TerminalKeys keyboard(*s.screen, io);
  EXPECT_FALSE(keyboard.Waiting());
  // Throws away the output so far, so that the later checks see only what is drawn after the keys
  // are typed.
  s.tty.Take();
  s.tty.Type("ab");
  std::this_thread::sleep_for(60ms);
  s.page.Write(s.page.IndexOf(5, 5), MakeCell('X', 0x17));
  // Both keys are already there, so this wait returns without drawing the X.
  keyboard.wait.ForKey();
  EXPECT_EQ(keyboard.keys.ReadKey().character, 'a');
  s.page.Write(s.page.IndexOf(5, 6), MakeCell('Y', 0x17));
  ASSERT_TRUE(keyboard.Waiting());
  EXPECT_EQ(keyboard.keys.ReadKey().character, 'b');
  EXPECT_EQ(s.tty.Take(), "") << "nothing drawn while keys wait";
  // With both keys read, this look finds none, and that is the moment the page is drawn.
  EXPECT_FALSE(keyboard.Waiting());
  const std::string shown = s.tty.Take();
  // X and Y are neighbours with the same attribute. Finding them side by side shows that both
  // changes went out in one draw.
  EXPECT_TRUE(Has(shown, "XY")) << ::testing::PrintToString(shown);
}

TEST(TerminalKeyboard, ReadsTerminalSequencesAsPcKeys) {
  OpenTerminal s("screen", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  EXPECT_EQ(s.screen->Depth(), ColourDepth::kEight);
  asio::io_context io;
  TerminalKeys keyboard(*s.screen, io);
  EXPECT_FALSE(keyboard.Waiting());
  struct Case {
    const char* name;
    std::string_view typed;
    Key expected;
  };
  // Several sequences may stand for one key: both forms of Home give 71, both of Alt+Up 0x98.
  // Escape alone is also the start of longer sequences, so only the pause after it tells them
  // apart. The ä arrives as two UTF-8 bytes and must become the single code page byte 0x84.
  const Case cases[] = {
      {"Home (terminfo)", "\033[1~", ExtendedKey(71)}, {"Home (xterm)", "\033OH", ExtendedKey(71)},
      {"End (rxvt)", "\033[8~", ExtendedKey(79)},      {"F1 (console)", "\033[[A", ExtendedKey(59)},
      {"Up", "\033OA", ExtendedKey(72)},               {"Down (normal mode)", "\033[B", ExtendedKey(80)},
      {"ä", "ä", CharKey(0x84)},                       {"Return", "\r", CharKey(13)},
      {"Backspace", "\x7f", CharKey(8)},               {"lone Escape", "\033", CharKey(27)},
      {"Alt+F", "\033f", ExtendedKey(0x21)},            {"Alt+Return", "\033\r", ExtendedKey(0x1C)},
      {"Alt+Up (rxvt)", "\033\033[A", ExtendedKey(0x98)}, {"Alt+Up (xterm)", "\033[1;3A", ExtendedKey(0x98)},
      {"Ctrl+Left (xterm)", "\033[1;5D", ExtendedKey(0x73)},
      // Keys, not the terminal's flow control.
      {"Ctrl-S", "\x13", CharKey(0x13)},                {"Ctrl-Q", "\x11", CharKey(0x11)},
  };
  for (const Case& c : cases) {
    s.tty.Type(c.typed);
    std::this_thread::sleep_for(60ms);  // past the wait for the rest of an escape sequence
    ASSERT_TRUE(keyboard.Waiting()) << c.name;
    ASSERT_TRUE(keyboard.Waiting()) << c.name << ": looking does not take the key";
    const Key key = keyboard.keys.ReadKey();
    EXPECT_EQ(key.character, c.expected.character) << c.name;
    EXPECT_EQ(key.scanCode, c.expected.scanCode) << c.name;
    // Bytes left over from a sequence would show up here as a second key.
    EXPECT_FALSE(keyboard.Waiting()) << c.name << ": one key only";
  }
  s.tty.Type("€7");  // a character the code page lacks is dropped
  std::this_thread::sleep_for(60ms);
  // The euro sign alone must not end this wait with a key: the first one read has to be the 7.
  keyboard.wait.ForKey();
  EXPECT_EQ(keyboard.keys.ReadKey().character, '7');
}

}  // namespace
}  // namespace ft757::platform::posix
