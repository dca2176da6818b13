// The program's main screens against the files in tests/e2e/screens: the
// menu bar, each list, the frequency dialog, the information screen, the
// stepping notice, the port fault window and the size message. To write the
// files anew from the program, run the tests with FT757_WRITE_SCREENS=1;
// a screen that has a stroke-by-stroke expectation of its own is written
// only once the pane shows exactly that.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "expected_screen.h"
#include "golden_screen.h"
#include "pluggable_port.h"
#include "program_screens.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

class GoldenScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

// From the start, the keys that lead to a screen, and that screen as the
// other tests build it.
struct Walk {
  const char* name;
  std::function<void(TmuxSession&)> keys;
  std::function<ExpectedScreen()> built;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class GoldenScreenWalk : public GoldenScreens, public ::testing::WithParamInterface<Walk> {};

TEST_P(GoldenScreenWalk, ShowsTheScreenOfItsFiles) {
  const Walk& walk = GetParam();
  TmuxSession session;
  ASSERT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
  walk.keys(session);
  const ExpectedScreen built = walk.built();
  EXPECT_TRUE(EventuallyShowsGolden(session, walk.name, [&](const ScreenGrid& got) {
    return static_cast<bool>(ScreenIs(got, built));
  }));
}

ExpectedScreen WithList(int barEntry, const ListLook& list) {
  ExpectedScreen screen = StartScreen(barEntry);
  DrawList(screen, list, 1);
  return screen;
}

constexpr std::string_view kAmateurNotice = "Frequenzsprünge sind jetzt auf Amateurbänder beschränkt!";

INSTANTIATE_TEST_SUITE_P(
    MainStates, GoldenScreenWalk,
    ::testing::Values(
        Walk{"menu_bar", [](TmuxSession&) {}, [] { return StartScreen(); }},
        Walk{"info_screen", [](TmuxSession& s) { s.SendKeys({"Enter"}); },
             [] {
               ExpectedScreen screen = StartScreen();
               DrawInfoWindow(screen);
               DrawKeyPrompt(screen);
               return screen;
             }},
        Walk{"frequency_dialog",
             [](TmuxSession& s) {
               s.SendKeys({"F"});
               s.SendText("14.2");
             },
             [] {
               ExpectedScreen screen = StartScreen(kFrequency);
               DrawFrequencyDialog(screen, "14.2");
               return screen;
             }},
        Walk{"mode_list", [](TmuxSession& s) { s.SendKeys({"B"}); }, [] { return WithList(kMode, ModeList()); }},
        Walk{"vfo_list", [](TmuxSession& s) { s.SendKeys({"V"}); }, [] { return WithList(kVfo, VfoList()); }},
        Walk{"step_list", [](TmuxSession& s) { s.SendKeys({"U"}); }, [] { return WithList(kStep, StepList()); }},
        Walk{"stepping_notice", [](TmuxSession& s) { s.SendKeys({"U", "A"}); },
             [] {
               ExpectedScreen screen = WithList(kStep, StepList());
               DrawNotice(screen, kAmateurNotice);
               return screen;
             }}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

bool ShowsText(const ScreenGrid& screen, const std::string& text) {
  return screen.Text().find(text) != std::string::npos;
}

// The port pulled out while the mode list is open, then USB chosen. The
// program is started in the port's folder and given the port by its name
// there, so that the window shows the same name on every run.
TEST_F(GoldenScreens, ThePortFaultWindowShowsTheScreenOfItsFiles) {
  PluggablePort port;
  ProgramOptions options;
  options.port = "ttyUSB0";
  options.prefix = {"sh", "-c", "cd \"$0\" && exec \"$@\"", port.Directory()};
  TmuxSession session(options);
  ASSERT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
  session.SendKeys({"B"});
  ASSERT_TRUE(EventuallyShows(session, WithList(kMode, ModeList())));
  port.Pull();
  session.SendKeys({"Down", "Enter"});
  EXPECT_TRUE(EventuallyShowsGolden(session, "port_fault", [](const ScreenGrid& got) {
    return ShowsText(got, "Der Befehl konnte nicht gesendet werden.") && ShowsText(got, "Weiter mit einer Taste");
  }));
}

TEST_F(GoldenScreens, TheSizeMessageShowsTheScreenOfItsFiles) {
  TmuxSession session;
  ASSERT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
  session.Resize(60, 20);
  EXPECT_TRUE(EventuallyShowsGolden(session, "size_message", [](const ScreenGrid& got) {
    return got.width == 60 && got.height == 20 && ShowsText(got, "80 x 25 Zeichen nötig, jetzt 60 x 20.");
  }));
}

}  // namespace
}  // namespace ft757::e2e
