// The program's main screens against the files in tests/e2e/screens: the
// menu bar, each list, the frequency dialog, the information screen, the
// stepping notice, the port fault window and the size message, in German and
// in English. To write the
// files anew from the program, run the tests with FT757_WRITE_SCREENS=1;
// a screen that has a stroke-by-stroke expectation of its own is written
// only once the pane shows exactly that.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// other tests build it, in one language: the English screens lie beside the
// German ones, their names ending in _en.
struct Walk {
  std::string name;
  std::function<void(TmuxSession&)> keys;
  std::function<ExpectedScreen(const ScreenWords&)> built;
  bool english = false;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

// The program in English, as asked for on its command line.
ProgramOptions InEnglish(ProgramOptions options = {}) {
  options.arguments.insert(options.arguments.begin(), {"--language", "en"});
  return options;
}

const ScreenWords& WordsOf(bool english) { return english ? English() : German(); }

class GoldenScreenWalk : public GoldenScreens, public ::testing::WithParamInterface<Walk> {};

TEST_P(GoldenScreenWalk, ShowsTheScreenOfItsFiles) {
  const Walk& walk = GetParam();
  const ScreenWords& words = WordsOf(walk.english);
  TmuxSession session(walk.english ? InEnglish() : ProgramOptions{});
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo, words))) << session.Stderr();
  walk.keys(session);
  const ExpectedScreen built = walk.built(words);
  EXPECT_TRUE(EventuallyShowsGolden(session, walk.name, [&](const ScreenGrid& got) {
    return static_cast<bool>(ScreenIs(got, built));
  }));
}

ExpectedScreen WithList(int barEntry, const ListLook& list, const ScreenWords& words = German()) {
  ExpectedScreen screen = StartScreen(barEntry, words);
  DrawList(screen, list, 1);
  return screen;
}

// The walks to every main screen; the lists are opened by their hot keys,
// which differ between the languages only for the mode list.
std::vector<Walk> Walks(bool english) {
  const std::string suffix = english ? "_en" : "";
  const std::string modeKey = english ? "M" : "B";
  return {
      Walk{"menu_bar" + suffix, [](TmuxSession&) {}, [](const ScreenWords& w) { return StartScreen(kInfo, w); },
           english},
      Walk{"info_screen" + suffix, [](TmuxSession& s) { s.SendKeys({"Enter"}); },
           [](const ScreenWords& w) {
             ExpectedScreen screen = StartScreen(kInfo, w);
             DrawInfoWindow(screen, w);
             DrawKeyPrompt(screen, w);
             return screen;
           },
           english},
      Walk{"frequency_dialog" + suffix,
           [](TmuxSession& s) {
             s.SendKeys({"F"});
             s.SendText("14.2");
           },
           [](const ScreenWords& w) {
             ExpectedScreen screen = StartScreen(kFrequency, w);
             DrawFrequencyDialog(screen, "14.2", w);
             return screen;
           },
           english},
      Walk{"mode_list" + suffix, [modeKey](TmuxSession& s) { s.SendKeys({modeKey}); },
           [](const ScreenWords& w) { return WithList(kMode, w.modes, w); }, english},
      Walk{"vfo_list" + suffix, [](TmuxSession& s) { s.SendKeys({"V"}); },
           [](const ScreenWords& w) { return WithList(kVfo, w.vfos, w); }, english},
      Walk{"step_list" + suffix, [](TmuxSession& s) { s.SendKeys({"U"}); },
           [](const ScreenWords& w) { return WithList(kStep, w.steps, w); }, english},
      Walk{"stepping_notice" + suffix, [](TmuxSession& s) { s.SendKeys({"U", "A"}); },
           [](const ScreenWords& w) {
             ExpectedScreen screen = WithList(kStep, w.steps, w);
             DrawNotice(screen, w.amateurNotice, w);
             return screen;
           },
           english},
  };
}

std::string WalkName(const ::testing::TestParamInfo<Walk>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(MainStates, GoldenScreenWalk, ::testing::ValuesIn(Walks(false)), WalkName);
INSTANTIATE_TEST_SUITE_P(EnglishStates, GoldenScreenWalk, ::testing::ValuesIn(Walks(true)), WalkName);

bool ShowsText(const ScreenGrid& screen, const std::string& text) {
  return screen.Text().find(text) != std::string::npos;
}

// The port pulled out while the mode list is open, then USB chosen. The
// program is started in the port's folder and given the port by its name
// there, so that the window shows the same name on every run.
struct FaultScreen {
  const char* name;
  bool english;
  const char* firstLine;
  const char* prompt;
};

void PrintTo(const FaultScreen& look, std::ostream* out) { *out << look.name; }

class GoldenScreenPortFault : public GoldenScreens, public ::testing::WithParamInterface<FaultScreen> {};

TEST_P(GoldenScreenPortFault, ShowsTheScreenOfItsFiles) {
  const FaultScreen& look = GetParam();
  const ScreenWords& words = WordsOf(look.english);
  PluggablePort port;
  ProgramOptions options;
  options.port = "ttyUSB0";
  options.prefix = {"sh", "-c", "cd \"$0\" && exec \"$@\"", port.Directory()};
  TmuxSession session(look.english ? InEnglish(options) : options);
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo, words))) << session.Stderr();
  session.SendKeys({look.english ? "M" : "B"});
  ASSERT_TRUE(EventuallyShows(session, WithList(kMode, words.modes, words)));
  port.Pull();
  session.SendKeys({"Down", "Enter"});
  EXPECT_TRUE(EventuallyShowsGolden(session, look.name, [&](const ScreenGrid& got) {
    return ShowsText(got, look.firstLine) && ShowsText(got, look.prompt);
  }));
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, GoldenScreenPortFault,
    ::testing::Values(FaultScreen{"port_fault", false, "Der Befehl konnte nicht gesendet werden.", "Weiter mit einer Taste"},
                      FaultScreen{"port_fault_en", true, "The command could not be sent.", "Press any key"}),
    [](const ::testing::TestParamInfo<FaultScreen>& info) { return std::string(info.param.name); });

struct SizeScreen {
  const char* name;
  bool english;
  const char* line;
};

void PrintTo(const SizeScreen& look, std::ostream* out) { *out << look.name; }

class GoldenScreenSizeMessage : public GoldenScreens, public ::testing::WithParamInterface<SizeScreen> {};

TEST_P(GoldenScreenSizeMessage, ShowsTheScreenOfItsFiles) {
  const SizeScreen& look = GetParam();
  TmuxSession session(look.english ? InEnglish() : ProgramOptions{});
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo, WordsOf(look.english)))) << session.Stderr();
  session.Resize(60, 20);
  EXPECT_TRUE(EventuallyShowsGolden(session, look.name, [&](const ScreenGrid& got) {
    return got.width == 60 && got.height == 20 && ShowsText(got, look.line);
  }));
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, GoldenScreenSizeMessage,
    ::testing::Values(SizeScreen{"size_message", false, "80 x 25 Zeichen nötig, jetzt 60 x 20."},
                      SizeScreen{"size_message_en", true, "80 x 25 characters needed, now 60 x 20"}),
    [](const ::testing::TestParamInfo<SizeScreen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft757::e2e
