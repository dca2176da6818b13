// The real program's page against the terminal's size and the keys typed
// at it: the size message while the window is too small and the very page
// again after, keys typed meanwhile thrown away, the terminal's own size
// over LINES and COLUMNS, and keys typed ahead carried out without drawing
// the states between them.


#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "pty_port.h"
#include "terminal_faults.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

// Shrunk below 80x25 in each kind of wait: the size message, and once the
// window is large enough again the very page it showed before.
struct Shrink {
  Place place;
  int width, height;
};

void PrintTo(const Shrink& shrink, std::ostream* out) {
  *out << PlaceName(shrink.place) << " " << shrink.width << "x" << shrink.height;
}

class ShrinkTest : public TerminalFaults, public ::testing::WithParamInterface<Shrink> {};

TEST_P(ShrinkTest, ShowsTheSizeMessageThenThePageAgain) {
  const Shrink shrink = GetParam();
  TmuxSession session;
  const ExpectedScreen before = GoTo(session, shrink.place);
  const std::string cursor = Cursor(session);

  session.Resize(shrink.width, shrink.height);
  const std::string now =
      "80 x 25 Zeichen nötig, jetzt " + std::to_string(shrink.width) + " x " + std::to_string(shrink.height) + ".";
  EXPECT_TRUE(session.WaitUntil([&](const ScreenGrid& screen) {
    const std::string text = screen.Text();
    return text.find("Das Terminal ist zu klein:") != std::string::npos && text.find(now) != std::string::npos &&
           text.find("Bitte das Fenster vergrößern.") != std::string::npos && text.find("═") == std::string::npos;
  })) << session.CaptureText();

  session.Resize(80, 25);
  EXPECT_TRUE(EventuallyShows(session, before));
  EXPECT_TRUE(WaitFor([&] { return Cursor(session) == cursor; })) << Cursor(session) << ", not " << cursor;
  if (shrink.place == Place::kNotice) {
    EXPECT_TRUE(PortReceived(session, kAmateurBlock, 8s)) << "the notice ends as ever";
  } else if (shrink.place == Place::kDialog) {
    session.SendText("5");
    session.SendKeys({"Enter"});
    EXPECT_TRUE(PortReceived(session, kFrequencyBlock));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWait, ShrinkTest,
                         ::testing::Values(Shrink{Place::kMenuBar, 79, 25}, Shrink{Place::kDialog, 80, 24},
                                           Shrink{Place::kNotice, 60, 20}),
                         [](const ::testing::TestParamInfo<Shrink>& info) {
                           return PlaceName(info.param.place) + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// Keys typed while the page cannot be seen would act blind: they are thrown
// away, and the page comes back as it was.
TEST_F(TerminalFaults, KeysTypedAtTheSizeMessageAreThrownAway) {
  TmuxSession session;
  const ExpectedScreen start = GoTo(session, Place::kSizeMessage);
  session.SendKeys({"F"});
  session.SendText("14.25");
  session.SendKeys({"Enter"});
  // Taken by the program, not lying in the terminal, before it grows again.
  const std::string tty = session.PaneFormat("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0) << tty;
  EXPECT_TRUE(WaitFor([&] {
    int waiting = -1;
    return ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
  }));
  close(fd);

  session.Resize(80, 25);
  ASSERT_TRUE(EventuallyShows(session, start));
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
  // The page takes keys again.
  session.SendKeys({"F"});
  EXPECT_TRUE(EventuallyShows(session, Dialog("")));
}

// The terminal's own size decides, whatever LINES and COLUMNS say.
TEST_F(TerminalFaults, LinesAndColumnsInTheEnvironmentDoNotOverrideTheSize) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {{"LINES", "24"}, {"COLUMNS", "70"}}});
  ASSERT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
  session.Resize(79, 25);
  EXPECT_TRUE(session.WaitUntil([](const ScreenGrid& screen) {
    return screen.Text().find("80 x 25 Zeichen nötig, jetzt 79 x 25.") != std::string::npos;
  })) << session.CaptureText();
  session.Resize(80, 25);
  EXPECT_TRUE(EventuallyShows(session, StartScreen()));
}

// Keys typed ahead are carried out without drawing the states between: the
// page the program comes to wait in is the one every key drawn would show.
TEST_F(TerminalFaults, KeysTypedAheadEndOnTheSamePage) {
  TmuxSession session;
  GoTo(session, Place::kMenuBar);
  session.SendKeys({"B"});
  ExpectedScreen list = StartScreen(kMode);
  DrawList(list, ModeList(), 1);
  ASSERT_TRUE(EventuallyShows(session, list));
  // Six entries to stop on: 200 steps down end two entries on, at "W-CW".
  session.SendKeys({"-N", "200", "Down"});
  DrawList(list, ModeList(), 4);
  EXPECT_TRUE(EventuallyShows(session, list));
  // Seven up from there, wrapping: "USB".
  session.SendKeys({"-N", "7", "Up"});
  DrawList(list, ModeList(), 2);
  EXPECT_TRUE(EventuallyShows(session, list));
  session.SendKeys({"-N", "2", "Enter"});
  WriteStatus(list, "", " USB ", "", 0x17);
  EXPECT_TRUE(EventuallyShows(session, list));
  EXPECT_TRUE(PortReceived(session, {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
}

// The notice is a wait of its own: it is drawn for its three seconds even
// with the next key typed behind the one that brings it.
TEST_F(TerminalFaults, TheNoticeIsShownWithKeysTypedBehindIt) {
  TmuxSession session;
  GoTo(session, Place::kMenuBar);
  session.SendKeys({"U"});
  ASSERT_TRUE(EventuallyShows(session, StepListScreen()));
  session.SendKeys({"A", "D"});
  EXPECT_TRUE(EventuallyShows(session, Notice()));
  ExpectedScreen after = StepListScreen();
  DrawList(after, StepList(), 4);
  WriteStatus(after, "", "", "", 0x17);
  EXPECT_TRUE(EventuallyShows(session, after, 8s));
  std::vector<std::uint8_t> both = kAmateurBlock;
  both.insert(both.end(), {0x00, 0x00, 0x00, 0x00, 0x08, 0x0D});
  EXPECT_TRUE(PortReceived(session, both));
}

TEST_F(TerminalFaults, TooSmallAtTheStartShowsTheSizeMessageUntilItGrows) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {}, .width = 70, .height = 20});
  EXPECT_TRUE(session.WaitUntil([](const ScreenGrid& screen) {
    return screen.Text().find("80 x 25 Zeichen nötig, jetzt 70 x 20.") != std::string::npos;
  })) << session.CaptureText();
  session.Resize(80, 25);
  EXPECT_TRUE(EventuallyShows(session, StartScreen()));
  session.SendKeys({"Escape"});
  ExpectEndedLikeQuitting(session, 0);
}

}  // namespace
}  // namespace ft757::e2e
