// The screens' language on the real program: the same walk in English and in
// German sends the same bytes and traces the same lines; the option wins
// over FT757_LANGUAGE, which wins over German, and the locale plays no part;
// a language the program does not speak is a usage error; the reports of a
// run from the command line are the same in either language.

#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "program_run.h"
#include "program_screens.h"
#include "pty_port.h"
#include "tmux_session.h"
#include "trace_file.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

class LanguageE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

struct WalkResult {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> trace;
};

// A frequency, a mode, VFO B, split, a step, quit: each screen on the way in
// the walk's language, the bar's hot keys being the entries' first letters.
WalkResult Walk(const ScreenWords& words, const std::vector<std::string>& language) {
  TraceFile trace;
  ProgramOptions options;
  options.arguments = language;
  options.arguments.insert(options.arguments.end(), {"--trace", trace.Path()});
  TmuxSession session(options);
  ExpectedScreen frame = StartScreen(kInfo, words);
  EXPECT_TRUE(EventuallyShows(session, frame)) << session.Stderr();

  std::vector<std::uint8_t> bytes = {0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};
  session.SendKeys({"F"});
  session.SendText("14.25");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(PortReceived(session, bytes));
  DrawBar(frame, kFrequency, words);
  WriteStatus(frame, " 14.25", "", "", 0x5F);
  EXPECT_TRUE(EventuallyShows(session, frame));

  session.SendKeys({std::string(BarText(kMode, words).substr(0, 1))});
  ExpectedScreen list = frame;
  DrawBar(list, kMode, words);
  DrawList(list, words.modes, 1);
  EXPECT_TRUE(EventuallyShows(session, list));
  session.SendKeys({"Down", "Enter"});
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D});
  EXPECT_TRUE(PortReceived(session, bytes));
  WriteStatus(frame, " 14.25", " USB ", "", 0x17);

  // Sideways to the VFO list: VFO B, then split on.
  session.SendKeys({"Right"});
  list = frame;
  DrawBar(list, kVfo, words);
  DrawList(list, words.vfos, 1);
  EXPECT_TRUE(EventuallyShows(session, list));
  session.SendKeys({"B"});
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x01, 0x05, 0x0D});
  EXPECT_TRUE(PortReceived(session, bytes));
  session.SendKeys({"S"});
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x01, 0x01, 0x0D});
  EXPECT_TRUE(PortReceived(session, bytes));
  WriteStatus(frame, " 14.25", "", "Split", 0x17);
  list = frame;
  DrawBar(list, kVfo, words);
  DrawList(list, words.vfos, 3);
  EXPECT_TRUE(EventuallyShows(session, list));

  // Sideways to the stepping list: one step up.
  session.SendKeys({"Right"});
  list = frame;
  DrawBar(list, kStep, words);
  DrawList(list, words.steps, 1);
  EXPECT_TRUE(EventuallyShows(session, list));
  session.SendKeys({"U"});
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x00, 0x07, 0x0D});
  EXPECT_TRUE(PortReceived(session, bytes));
  list = frame;
  DrawBar(list, kStep, words);
  DrawList(list, words.steps, 3);
  EXPECT_TRUE(EventuallyShows(session, list));

  // Back on the bar, then its last entry by its letter.
  session.SendKeys({"Escape"});
  DrawBar(frame, kStep, words);
  EXPECT_TRUE(EventuallyShows(session, frame));
  session.SendKeys({std::string(BarText(kQuit, words).substr(0, 1))});
  const std::optional<int> status = session.WaitForExit(10s);
  EXPECT_EQ(status, std::optional<int>(0)) << session.CaptureText();
  EXPECT_EQ(session.Stderr(), "");
  // Each run has a pseudo-terminal of its own, so the port that leads each
  // trace line is left out of the comparison.
  std::vector<std::string> lines = trace.Lines();
  for (std::string& line : lines) line = line.substr(std::min(line.find("  "), line.size()));
  return {session.PortBytes(), lines};
}

TEST_F(LanguageE2e, TheSameWalkInEnglishSendsAndTracesWhatItDoesInGerman) {
  const WalkResult german = Walk(German(), {});
  const WalkResult english = Walk(English(), {"--language", "en"});
  ASSERT_FALSE(german.bytes.empty());
  EXPECT_EQ(HexBytes(english.bytes), HexBytes(german.bytes));
  EXPECT_EQ(english.trace.size(), 5u);
  EXPECT_EQ(english.trace, german.trace);
}

TEST_F(LanguageE2e, TheOptionWinsOverTheVariableWhichWinsOverGermanAndTheLocaleNever) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    bool english;
  } cases[] = {
      {"the variable", {}, {{"FT757_LANGUAGE", "en"}}, true},
      {"the option over the variable", {"--language", "en"}, {{"FT757_LANGUAGE", "de"}}, true},
      {"German by the option", {"--language=de"}, {{"FT757_LANGUAGE", "en"}}, false},
      {"an empty variable", {}, {{"FT757_LANGUAGE", ""}}, false},
      {"an English locale", {}, {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en"}, {"LC_MESSAGES", "en_US.UTF-8"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramOptions options;
    options.arguments = c.arguments;
    options.environment = c.environment;
    TmuxSession session(options);
    EXPECT_TRUE(EventuallyShows(session, StartScreen(kInfo, c.english ? English() : German()))) << session.Stderr();
    session.SendKeys({"Q"});
    EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
  }
}

TEST(LanguageCommandLineE2e, ALanguageItDoesNotSpeakIsAUsageErrorNamingTheTwo) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    std::string problem;
  } cases[] = {
      {{"--language", "fr"}, {}, "--language takes de (German) or en (English), not 'fr'"},
      {{"--language=EN"}, {}, "--language takes de (German) or en (English), not 'EN'"},
      {{"--language"}, {}, "--language needs the screens' language, de (German) or en (English)"},
      {{"--send", "usb"}, {{"FT757_LANGUAGE", "english"}},
       "FT757_LANGUAGE takes de (German) or en (English), not 'english'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    PtyPort port;
    const ProgramRunResult run = RunProgram({.arguments = c.arguments, .port = port.SlavePath(), .environment = c.environment});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ft757cat: " + c.problem + " (see ft757cat --help)\n");
    EXPECT_EQ(run.out, "");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(port.Received().empty());
  }
}

// What --send reports, and what it sends, does not depend on the language.
TEST(LanguageCommandLineE2e, ARunFromTheCommandLineReportsTheSameInEitherLanguage) {
  const std::vector<std::string> words = {"--send", "14.074", "--send", "usb", "--send", "split-on"};
  std::vector<std::string> reports;
  std::vector<std::vector<std::uint8_t>> sent;
  for (const std::vector<std::string>& language :
       {std::vector<std::string>{}, std::vector<std::string>{"--language", "en"}}) {
    PtyPort port;
    std::vector<std::string> arguments = language;
    arguments.insert(arguments.end(), words.begin(), words.end());
    const ProgramRunResult run = RunProgram({.arguments = arguments, .port = port.SlavePath()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    reports.push_back(run.out);
    sent.push_back(port.ReceivedOnce(18));
  }
  EXPECT_FALSE(reports[0].empty());
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(HexBytes(sent[1]), HexBytes(sent[0]));
}

}  // namespace
}  // namespace ft757::e2e
