// `make run`'s script in a terminal of its own: without FT757_PORT it puts the
// program against the simulated radio and prints what the radio received;
// with FT757_PORT the program alone talks to that port.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kRunScript = {"sh", FT757_SOURCE_DIR "/scripts/run.sh", FT757_BUILD_DIR};

// The pane's lines, each with its runs of blanks taken as one and no blank
// at either end.
std::vector<std::string> PaneLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    std::string joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) lines.push_back(joined);
  }
  return lines;
}

bool HasLineEndingWith(const std::vector<std::string>& lines, const std::string& tail) {
  for (const std::string& line : lines) {
    if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

class RunScriptE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

// A frequency typed into the program, and what the radio's log must show.
struct TypedFrequency {
  const char* typed;
  const char* statusText;  // on the status line, after " QRG: "
  const char* logged;      // the block and its decoded line
  const char* state;       // the start of the model's state at the end
};

const TypedFrequency k14250{"14.25", " 14.25", "00 50 42 01 0A 0D FREQ 14.25000 MHz",
                            "STATE on A: 14.25000 MHz ?; B: ? MHz ?;"};
// The entry rounds up to the top of the range, which the radio takes.
const TypedFrequency kTop{"29.99998", " 30", "00 00 00 03 0A 0D FREQ 30.00000 MHz",
                          "STATE on A: 30.00000 MHz ?; B: ? MHz ?;"};

// Types a frequency into the program that the command started and quits;
// the printed log must show that frequency and no fault. The pane's lines
// at the end go to `paneLines` when it is given.
void ExpectTheLogOfOneFrequency(const std::vector<std::string>& command, const TypedFrequency& frequency,
                                std::vector<std::string>* paneLines = nullptr) {
  SCOPED_TRACE(frequency.typed);
  TmuxSession session({}, command);
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame, 60s)) << session.Stderr() << session.CaptureText();

  session.SendKeys({"F"});
  session.SendText(frequency.typed);
  session.SendKeys({"Enter"});
  DrawBar(frame, kFrequency);
  WriteStatus(frame, frequency.statusText, "", "", 0x5F);
  ASSERT_TRUE(EventuallyShows(session, frame));
  session.SendKeys({"Escape"});

  // The script waits for the simulator to finish its log before it prints.
  const std::optional<int> status = session.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(session.Stderr(), "");
  const std::vector<std::string> lines = PaneLines(session.CaptureText());
  EXPECT_TRUE(HasLineEndingWith(lines, "What the radio would have received:")) << session.CaptureText();
  EXPECT_TRUE(HasLineEndingWith(lines, frequency.logged)) << session.CaptureText();
  // The state line is longer than the pane is wide.
  EXPECT_TRUE(HasLineContaining(lines, frequency.state)) << session.CaptureText();
  EXPECT_FALSE(HasLineContaining(lines, "FAULT")) << session.CaptureText();
  EXPECT_TRUE(HasLineEndingWith(lines, "END 1 command, 0 faults")) << session.CaptureText();
  // Nothing came to the session's own port: the program used the simulator.
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
  if (paneLines != nullptr) *paneLines = lines;
}

TEST_F(RunScriptE2e, RunsTheProgramAgainstTheSimulatorAndPrintsWhatItReceived) {
  for (const TypedFrequency& frequency : {k14250, kTop}) ExpectTheLogOfOneFrequency(kRunScript, frequency);
}

// `make run` itself, on the build it makes: only where this build is a plain
// release build, since make run configures its folder as one.
TEST_F(RunScriptE2e, MakeRunWithoutAPortPrintsWhatTheRadioReceived) {
#ifdef FT757_MAKE_RUN_BUILD
  std::vector<std::string> lines;
  ExpectTheLogOfOneFrequency({"make", "-s", "-C", FT757_SOURCE_DIR, "run", "BUILD=" FT757_BUILD_DIR}, kTop, &lines);
  // The build says one line, not CMake's nor the compiler's.
  EXPECT_TRUE(HasLineContaining(lines, "Building ft757cat and ft757sim in " FT757_BUILD_DIR " ...")) << lines.size();
  for (const char* noise : {"-- Configur", "Built target", "% ]"}) EXPECT_FALSE(HasLineContaining(lines, noise)) << noise;
#else
  GTEST_SKIP() << "make run configures a release build; this build is not one";
#endif
}

// Whether a simulator runs whose command line names `part`.
bool SimulatorRunsWith(const std::string& part) {
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (!std::getline(comm, name) || name != "ft757sim") continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Ctrl-C and Ctrl-\ end the program, and the script then takes the simulator
// and its files with it, as from an interactive shell.
TEST_F(RunScriptE2e, CtrlCOrCtrlBackslashEndsItAndLeavesNothingBehind) {
  struct Ending {
    const char* key;
    int status;
  };
  for (const Ending ending : {Ending{"C-c", 130}, Ending{"C-\\", 131}}) {
    SCOPED_TRACE(ending.key);
    std::string scratch = ::testing::TempDir() + "ft757run-XXXXXX";
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    {
      TmuxSession session({.environment = {{"TMPDIR", scratch}}, .jobControl = true}, kRunScript);
      ASSERT_TRUE(EventuallyShows(session, StartScreen(), 10s)) << session.Stderr() << session.CaptureText();
      session.SendKeys({ending.key});
      const std::optional<int> status = session.WaitForExit(10s);
      ASSERT_TRUE(status.has_value()) << session.CaptureText();
      EXPECT_EQ(*status, ending.status) << session.Stderr();
      // The script has ended, while the terminal is still there.
      EXPECT_FALSE(SimulatorRunsWith(scratch)) << "the simulator still runs";
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "left in " << scratch;
    std::filesystem::remove_all(scratch);
  }
}

TEST_F(RunScriptE2e, WithAPortGivenRunsTheProgramAloneOnIt) {
  PtyPort port;
  ProgramOptions options;
  options.environment = {{"FT757_PORT", port.SlavePath()}};
  TmuxSession session(options, kRunScript);
  ASSERT_TRUE(EventuallyShows(session, StartScreen(), 10s)) << session.Stderr();

  session.SendKeys({"B"});
  session.SendKeys({"Enter"});
  const std::vector<std::uint8_t> lsb = {0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D};
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       port.Received().size() < lsb.size() && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(HexBytes(port.Received()), HexBytes(lsb));
  ExpectedScreen list = StartScreen(kMode);
  DrawList(list, ModeList(), 1);
  WriteStatus(list, "", " LSB ", "", 0x17);
  ASSERT_TRUE(EventuallyShows(session, list));

  session.SendKeys({"Escape"});
  ExpectedScreen bar = StartScreen(kMode);
  WriteStatus(bar, "", " LSB ", "", 0x17);
  ASSERT_TRUE(EventuallyShows(session, bar));
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  // The program ran on its own: no simulator report after it.
  EXPECT_EQ(session.CaptureText().find("What the radio"), std::string::npos) << session.CaptureText();
}

}  // namespace
}  // namespace ft757::e2e
