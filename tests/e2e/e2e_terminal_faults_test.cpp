// The real program when its terminal gives trouble: signals that end, stop
// and continue it, a window too small, a terminal that hangs up, terminal
// types it cannot use, and terminals without UTF-8 or without colours.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kAmateurNotice = "Frequenzsprünge sind jetzt auf Amateurbänder beschränkt!";
const std::vector<std::uint8_t> kAmateurBlock = {0x00, 0x00, 0x00, 0x01, 0x0D, 0x0D};
const std::vector<std::uint8_t> kFrequencyBlock = {0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};  // 14.25

class TerminalFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Where the program is when trouble comes: the three kinds of wait, and the
// size message standing in for the page.
enum class Place { kMenuBar, kDialog, kNotice, kSizeMessage };

std::string PlaceName(Place place) {
  switch (place) {
    case Place::kMenuBar:
      return "MenuBar";
    case Place::kDialog:
      return "Dialog";
    case Place::kNotice:
      return "Notice";
    case Place::kSizeMessage:
      return "SizeMessage";
  }
  return "?";
}

void PrintTo(Place place, std::ostream* out) { *out << PlaceName(place); }

ExpectedScreen Dialog(std::string_view typed) {
  ExpectedScreen screen = StartScreen(kFrequency);
  DrawFrequencyDialog(screen, typed);
  return screen;
}

ExpectedScreen StepListScreen() {
  ExpectedScreen screen = StartScreen(kStep);
  DrawList(screen, StepList(), 1);
  return screen;
}

ExpectedScreen Notice() {
  ExpectedScreen screen = StepListScreen();
  DrawNotice(screen, kAmateurNotice);
  return screen;
}

bool SizeMessageShown(const ScreenGrid& screen) {
  return screen.Text().find("Das Terminal ist zu klein:") != std::string::npos;
}

// Takes the program to `place` and waits until it shows the page there,
// which is returned (for the size message, the page behind it). The notice
// then stands for three seconds.
ExpectedScreen GoTo(TmuxSession& session, Place place) {
  const ExpectedScreen start = StartScreen();
  EXPECT_TRUE(EventuallyShows(session, start)) << session.Stderr();
  switch (place) {
    case Place::kMenuBar:
      return start;
    case Place::kDialog:
      session.SendKeys({"F"});
      session.SendText("14.2");
      EXPECT_TRUE(EventuallyShows(session, Dialog("14.2")));
      return Dialog("14.2");
    case Place::kNotice:
      session.SendKeys({"U"});
      EXPECT_TRUE(EventuallyShows(session, StepListScreen()));
      session.SendKeys({"A"});
      EXPECT_TRUE(EventuallyShows(session, Notice()));
      return Notice();
    case Place::kSizeMessage:
      session.Resize(40, 10);
      EXPECT_TRUE(session.WaitUntil(SizeMessageShown)) << session.CaptureText();
      return start;
  }
  return start;
}

// The program is up and reads keys: the hint line is there, in whatever
// characters and colours the terminal has. Keys typed before would be the
// shell's.
bool HintLineShown(const ScreenGrid& screen) { return screen.RowText(25).find("Coursortasten") != std::string::npos; }

bool Blank(const ScreenGrid& screen) {
  for (const Cell& cell : screen.cells) {
    if (cell.ch != " ") return false;
  }
  return true;
}

// Where the cursor blinks, if it is shown.
std::string Cursor(TmuxSession& session) {
  if (session.PaneFormat("#{cursor_flag}") != "1") return "hidden";
  return "shown at " + session.PaneFormat("#{cursor_x},#{cursor_y}");
}

// The letter /proc gives the process's state: 'T' while stopped.
char ProcessState(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

bool WaitFor(const std::function<bool()>& holds, std::chrono::milliseconds timeout = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int ProgramPid(TmuxSession& session) {
  std::optional<int> pid;
  WaitFor([&] { return (pid = session.ProgramPid()).has_value(); });
  return pid.value_or(-1);
}

// The program has ended with `status` and left the terminal as it found it:
// the shell's screen, blank, with the cursor shown. Only whole command
// blocks reached the line, and the port is free for the next program.
void ExpectEndedLikeQuitting(TmuxSession& session, int status) {
  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << "still running; pane:\n" << session.CaptureText();
  EXPECT_EQ(*ended, status) << session.Stderr();
  EXPECT_TRUE(session.WaitUntil(Blank)) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(session.Stderr(), "");
  EXPECT_EQ(session.PortBytes().size() % 6, 0u) << HexBytes(session.PortBytes());
  EXPECT_FALSE(session.PortHeldExclusively()) << "the port's exclusive claim outlived the program";
}

// How the program is told to end: a signal sent to its process, or the key
// that makes the terminal send it (Ctrl-C, Ctrl-backslash) typed into it.
struct Ending {
  const char* name;
  int signal;
  const char* keys;  // null: sent with kill
};
constexpr Ending kEndings[] = {{"SIGINT", SIGINT, nullptr},          {"SIGTERM", SIGTERM, nullptr},
                               {"SIGHUP", SIGHUP, nullptr},          {"SIGQUIT", SIGQUIT, nullptr},
                               {"CtrlC", SIGINT, "C-c"},             {"CtrlBackslash", SIGQUIT, "C-\\"}};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndingTest : public TerminalFaults, public ::testing::WithParamInterface<std::tuple<Ending, Place>> {};

TEST_P(EndingTest, EndsLikeQuittingWithTheSignalsStatus) {
  const auto [ending, place] = GetParam();
  // As from an interactive shell, where Ctrl-C reaches the program alone.
  TmuxSession session(ProgramOptions{.port = "", .environment = {}, .jobControl = true});
  GoTo(session, place);
  if (ending.keys != nullptr) {
    session.SendKeys({ending.keys});
  } else {
    ASSERT_EQ(kill(ProgramPid(session), ending.signal), 0);
  }
  ExpectEndedLikeQuitting(session, 128 + ending.signal);
  EXPECT_TRUE(session.PortBytes().empty()) << "the notice's command is not sent after the end";
}

INSTANTIATE_TEST_SUITE_P(EverySignalInEveryWait, EndingTest,
                         ::testing::Combine(::testing::ValuesIn(kEndings),
                                            ::testing::Values(Place::kMenuBar, Place::kDialog, Place::kNotice,
                                                              Place::kSizeMessage)),
                         [](const ::testing::TestParamInfo<std::tuple<Ending, Place>>& info) {
                           return std::string(std::get<0>(info.param).name) + "In" + PlaceName(std::get<1>(info.param));
                         });

// A crash gives the terminal back too, says so, and then dies of its signal
// as it would have. Only signals that no sanitizer reports on, so that the
// sanitizer build's run of this test sees no report.
class CrashTest : public TerminalFaults, public ::testing::WithParamInterface<int> {};

TEST_P(CrashTest, GivesTheTerminalBackAndDiesOfItsSignal) {
  const int signal = GetParam();
  // No core file from the crash: the limit passes from here to the program.
  const rlimit noCore{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
  TmuxSession session(ProgramOptions{.port = "", .environment = {}, .jobControl = true});
  GoTo(session, Place::kDialog);
  ASSERT_EQ(kill(ProgramPid(session), signal), 0);
  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << "still running; pane:\n" << session.CaptureText();
  EXPECT_EQ(*ended, 128 + signal);
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_NE(session.Stderr().find("ft757cat: stopped by"), std::string::npos) << session.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashTest, ::testing::Values(SIGABRT, SIGILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGABRT ? "SIGABRT" : "SIGILL");
                         });

// A signal amid a stream of commands: every block that went out is whole.
class BurstTest : public TerminalFaults, public ::testing::WithParamInterface<Ending> {};

TEST_P(BurstTest, LeavesNoHalfBlockOnTheLine) {
  TmuxSession session;
  ASSERT_TRUE(EventuallyShows(session, StartScreen()));
  session.SendKeys({"U"});
  ASSERT_TRUE(EventuallyShows(session, StepListScreen()));
  const int pid = ProgramPid(session);
  // "UP", each a command: far more than go out before the signal is seen.
  // Typed while the program is stopped, so that every one of them is typed
  // ahead of the signal, however fast the program takes them.
  constexpr int kBatch = 2000;  // what one send-keys takes
  constexpr int kCommands = 10 * kBatch;
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(WaitFor([&] { return ProcessState(pid) == 'T'; }));
  for (int sent = 0; sent < kCommands; sent += kBatch) session.SendText(std::string(kBatch, 'U'));
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(WaitFor([&] { return !session.PortBytes().empty(); }));
  ASSERT_EQ(kill(pid, GetParam().signal), 0);

  // The line is read meanwhile, so that no write waits for room on it.
  std::optional<int> ended;
  WaitFor([&] {
    session.PortBytes();
    return (ended = session.WaitForExit(0ms)).has_value();
  });
  ASSERT_TRUE(ended.has_value()) << session.CaptureText();
  EXPECT_EQ(*ended, 128 + GetParam().signal) << session.Stderr();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  const std::vector<std::uint8_t>& bytes = session.PortBytes();
  ASSERT_EQ(bytes.size() % 6, 0u) << HexBytes(bytes);
  for (std::size_t at = 0; at < bytes.size(); at += 6) {
    ASSERT_EQ(HexBytes({bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 6}),
              "00 00 00 00 07 0D")
        << "block " << at / 6;
  }
  // The signal does not wait for the keys typed ahead.
  EXPECT_LT(bytes.size() / 6, static_cast<std::size_t>(kCommands));
  std::cout << bytes.size() / 6 << " of " << kCommands << " commands went out before the signal\n";
}

INSTANTIATE_TEST_SUITE_P(Signals, BurstTest, ::testing::Values(kEndings[0], kEndings[1], kEndings[2]),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(TerminalFaults, CtrlZGivesTheTerminalBackAndFgDrawsThePageAgain) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {}, .jobControl = true});
  const ExpectedScreen dialog = GoTo(session, Place::kDialog);
  EXPECT_TRUE(WaitFor([&] { return Cursor(session) == "shown at 42,12"; }))
      << "after the typed 14.2: " << Cursor(session);
  const std::string cursor = Cursor(session);
  const int pid = ProgramPid(session);

  session.SendKeys({"C-z"});
  ASSERT_TRUE(WaitFor([&] { return ProcessState(pid) == 'T'; })) << "not stopped: " << ProcessState(pid);
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0") << "the shell's screen is back";
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");

  session.SendText("fg");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(EventuallyShows(session, dialog));
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "1");
  EXPECT_TRUE(WaitFor([&] { return Cursor(session) == cursor; })) << Cursor(session) << ", not " << cursor;

  // The dialog goes on where it was.
  session.SendText("5");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(PortReceived(session, kFrequencyBlock));
  session.SendKeys({"Escape"});
  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << session.CaptureText();
  EXPECT_EQ(*ended, 0) << session.Stderr();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
}

// Without job control (the shell is gone, or never had it) no one could
// resume a stopped program: the system drops the stop, and the program just
// goes on.
TEST_F(TerminalFaults, CtrlZWhereNoShellCouldResumeItLeavesThePageAsItWas) {
  TmuxSession session;
  GoTo(session, Place::kDialog);
  const int pid = ProgramPid(session);
  session.SendKeys({"C-z"});
  session.SendText("5");
  ASSERT_TRUE(EventuallyShows(session, Dialog("14.25")));
  EXPECT_NE(ProcessState(pid), 'T');
  session.SendKeys({"Enter"});
  EXPECT_TRUE(PortReceived(session, kFrequencyBlock));
}

TEST_F(TerminalFaults, ContinuedAfterAStopFromOutsideItDrawsThePageAgain) {
  TmuxSession session;
  const ExpectedScreen notice = GoTo(session, Place::kNotice);
  const int pid = ProgramPid(session);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(WaitFor([&] { return ProcessState(pid) == 'T'; }));

  // Something else writes over the page meanwhile.
  const std::string tty = session.PaneFormat("#{pane_tty}");
  const int fd = open(tty.c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(fd, 0) << tty;
  const std::string scribble = "\033[0m\033[2J\033[5;5Hscribbled over";
  EXPECT_EQ(write(fd, scribble.data(), scribble.size()), static_cast<ssize_t>(scribble.size()));
  close(fd);
  ASSERT_TRUE(
      session.WaitUntil([](const ScreenGrid& screen) { return screen.Text().find("scribbled") != std::string::npos; }));

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  // The notice's time ran on while stopped: the page is the list again once
  // the command has gone out, or still the notice.
  ExpectedScreen after = StepListScreen();
  WriteStatus(after, "", "", "", 0x17);
  EXPECT_TRUE(Eventually(session, [&](const ScreenGrid& got) {
    const ::testing::AssertionResult onNotice = ScreenIs(got, notice);
    return onNotice ? onNotice : ScreenIs(got, after);
  }));
  EXPECT_TRUE(PortReceived(session, kAmateurBlock, 8s));
  EXPECT_TRUE(EventuallyShows(session, after));
}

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

// Ctrl-S and Ctrl-Q are keys, which the list ignores, not the terminal's
// flow control: the screen goes on, and a signal still ends the program at
// once. The shell gets its own flow control back.
TEST_F(TerminalFaults, CtrlSFreezesNothing) {
  TmuxSession session;
  GoTo(session, Place::kMenuBar);
  session.SendKeys({"B"});
  session.SendKeys({"C-s"});
  session.SendKeys({"Down"});
  ExpectedScreen list = StartScreen(kMode);
  DrawList(list, ModeList(), 2);
  ASSERT_TRUE(EventuallyShows(session, list));
  session.SendKeys({"C-q"});
  session.SendKeys({"C-s"});
  session.SendKeys({"Down"});
  DrawList(list, ModeList(), 4);
  ASSERT_TRUE(EventuallyShows(session, list));

  ASSERT_EQ(kill(ProgramPid(session), SIGTERM), 0);
  ExpectEndedLikeQuitting(session, 128 + SIGTERM);
  const std::string tty = session.PaneFormat("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0) << tty;
  termios modes{};
  EXPECT_EQ(tcgetattr(fd, &modes), 0);
  close(fd);
  EXPECT_NE(modes.c_iflag & IXON, 0u);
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

// The program's input hangs up while its screen stays: it ends with a
// message, and the screen is given back.
TEST_F(TerminalFaults, InputHangingUpEndsWithAMessageAndTheScreenRestored) {
  std::optional<PtyPort> input;
  input.emplace();
  TmuxSession session(ProgramOptions{.port = "", .environment = {}, .input = input->SlavePath()});
  ASSERT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
  input.reset();

  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << session.CaptureText();
  EXPECT_EQ(*ended, 1);
  EXPECT_EQ(session.Stderr(), "ft757cat: the terminal has gone away\n");
  EXPECT_TRUE(session.WaitUntil(Blank)) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
}

// A terminal the program cannot work with: a message and status 1, and not a
// single byte drawn (the cursor has not moved from the top left).
struct Unusable {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> unset;
  const char* says;
};

void PrintTo(const Unusable& terminal, std::ostream* out) { *out << terminal.name; }

class UnusableTest : public TerminalFaults, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableTest, EndsWithAMessageBeforeDrawingAnything) {
  const Unusable& terminal = GetParam();
  TmuxSession session(ProgramOptions{.port = "", .environment = terminal.environment, .unset = terminal.unset});
  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << session.CaptureText();
  EXPECT_EQ(*ended, 1);
  const std::string message = session.Stderr();
  EXPECT_NE(message.find(terminal.says), std::string::npos) << message;
  EXPECT_NE(message.find("set TERM to your terminal's type"), std::string::npos) << message;
  EXPECT_TRUE(Blank(session.CaptureScreen())) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{cursor_x},#{cursor_y}"), "0,0");
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_TRUE(session.PortBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, UnusableTest,
    ::testing::Values(Unusable{"Dumb", {{"TERM", "dumb"}}, {}, "\"dumb\" (TERM) cannot place the cursor"},
                      Unusable{"Unknown", {{"TERM", "nosuchterm"}}, {}, "\"nosuchterm\" (TERM) is unknown here"},
                      Unusable{"TooLongToLookUp", {{"TERM", std::string(1000, 'x')}}, {}, "x\" (TERM) is unknown here"},
                      Unusable{"Unset", {}, {"TERM"}, "TERM is not set"}),
    [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

// Without UTF-8 the boxes come in the terminal's line-drawing set (double
// lines as single ones) and the German letters lose their dots; never a
// byte of UTF-8 read as Latin-1.
ExpectedScreen WithoutUtf8(ExpectedScreen screen) {
  static const std::pair<std::string_view, std::string_view> kPlain[] = {
      {"╔", "┌"}, {"╗", "┐"}, {"╚", "└"}, {"╝", "┘"}, {"╠", "├"}, {"╣", "┤"},
      {"╦", "┬"}, {"═", "─"}, {"║", "│"}, {"ä", "a"}, {"ö", "o"}, {"ü", "u"},
  };
  for (ExpectedCell& cell : screen.cells) {
    for (const auto& [from, to] : kPlain) {
      if (cell.ch == from) cell.ch = to;
    }
  }
  return screen;
}

// Cell by cell, but where `erasing` the blanks only by their characters: on
// a terminal that erases in the background colour (the Linux console) the
// runs of blanks are erased, and tmux does not report the colour of erased
// cells.
::testing::AssertionResult ShowsCells(const ScreenGrid& got, const ExpectedScreen& want, bool erasing) {
  ExpectedScreen seen = want;
  for (int row = 1; row <= want.height; ++row) {
    for (int col = 1; col <= want.width; ++col) {
      ExpectedCell& cell = seen.At(row, col);
      if (erasing && cell.ch == " ") cell.attr = PcAttr(got.At(row, col));
    }
  }
  return ScreenIs(got, seen);
}

struct Charset {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  bool utf8;
  bool erasing;  // the Linux console erases runs of blanks
};

void PrintTo(const Charset& charset, std::ostream* out) { *out << charset.name; }

class CharsetTest : public TerminalFaults, public ::testing::WithParamInterface<Charset> {};

TEST_P(CharsetTest, FrameAndLettersStayLegible) {
  const Charset& charset = GetParam();
  TmuxSession session(ProgramOptions{.port = "", .environment = charset.environment});
  ExpectedScreen want = StartScreen(kMode);
  DrawList(want, ModeList(), 1);
  if (!charset.utf8) want = WithoutUtf8(want);
  ASSERT_TRUE(session.WaitUntil(HintLineShown)) << session.CaptureText();
  session.SendKeys({"B"});
  EXPECT_TRUE(Eventually(session, [&](const ScreenGrid& got) { return ShowsCells(got, want, charset.erasing); }))
      << session.Stderr();
  const std::string text = session.CaptureText();
  for (const char* mojibake : {"Ã", "â", "Â", "\xEF\xBF\xBD"}) {
    EXPECT_EQ(text.find(mojibake), std::string::npos) << mojibake << " in\n" << text;
  }
  session.SendKeys({"Escape", "Escape"});
  ExpectEndedLikeQuitting(session, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CharsetTest,
    ::testing::Values(Charset{"LcAllC", {{"LC_ALL", "C"}}, false, false},
                      Charset{"LangC", {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C"}}, false, false},
                      Charset{"LinuxConsole", {{"TERM", "linux"}}, true, true},
                      Charset{"LinuxConsoleLcAllC", {{"TERM", "linux"}, {"LC_ALL", "C"}}, false, true}),
    [](const ::testing::TestParamInfo<Charset>& info) { return std::string(info.param.name); });

TEST_F(TerminalFaults, EightColoursShowTheBrightForegroundsInBold) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {{"TERM", "screen"}}});
  ASSERT_TRUE(EventuallyShows(session, StartScreen()));
  struct Case {
    const char* what;
    int row, col;
    int fg, bg;
    bool bold;
  };
  const Case cases[] = {
      {"frame, white on blue", 1, 1, 7, 4, true},
      {"hot key, white on blue", 2, 17, 7, 4, true},
      {"entry, light grey on blue", 2, 18, 7, 4, false},
      {"hint, black on light grey", 25, 18, 0, 7, false},
  };
  const ScreenGrid screen = session.CaptureScreen();
  for (const Case& c : cases) {
    const Cell& cell = screen.At(c.row, c.col);
    EXPECT_EQ(cell.fg, c.fg) << c.what << ": " << Describe(cell);
    EXPECT_EQ(cell.bg, c.bg) << c.what << ": " << Describe(cell);
    EXPECT_EQ(cell.bold, c.bold) << c.what << ": " << Describe(cell);
  }
}

// How the monochrome adapter shows an attribute: a light background in
// reverse video, the intensity bit in bold, black on black not at all.
::testing::AssertionResult MonochromeScreenIs(const ScreenGrid& got, const ExpectedScreen& want) {
  std::string wrong;
  int count = 0;
  for (int row = 1; row <= want.height; ++row) {
    for (int col = 1; col <= want.width; ++col) {
      const ExpectedCell& w = want.At(row, col);
      const int fg = w.attr & 0x0F;
      const int bg = (w.attr >> 4) & 0x07;
      const bool invisible = (fg & 7) == 0 && bg == 0;
      const std::string ch = invisible ? " " : w.ch;
      const bool bold = !invisible && (fg & 8) != 0;
      const bool reverse = !invisible && bg == 7;
      const Cell& g = got.At(row, col);
      if (g.ch == ch && g.fg == kDefaultColour && g.bg == kDefaultColour && g.bold == bold && g.reverse == reverse) {
        continue;
      }
      if (++count <= 12) {
        wrong += "row " + std::to_string(row) + " col " + std::to_string(col) + ": want '" + ch + "'" +
                 (bold ? " bold" : "") + (reverse ? " reverse" : "") + ", got " + Describe(g) + "\n";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:\n" << wrong << "pane:\n" << got.Text();
}

class MonochromeTest : public TerminalFaults, public ::testing::WithParamInterface<const char*> {};

TEST_P(MonochromeTest, TheModeListInTheMonochromeLook) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {{"TERM", GetParam()}}});
  ExpectedScreen want = StartScreen(kMode);
  DrawList(want, ModeList(), 1);
  ASSERT_TRUE(session.WaitUntil(HintLineShown)) << session.CaptureText();
  session.SendKeys({"B"});
  EXPECT_TRUE(Eventually(session, [&](const ScreenGrid& got) { return MonochromeScreenIs(got, want); }));
  // The separator rows are blank and plain.
  const ScreenGrid screen = session.CaptureScreen();
  for (int entry : {3, 6}) {
    const int row = ListRow(ModeList(), entry);
    for (int col = 31; col <= 53; ++col) {
      const Cell& cell = screen.At(row, col);
      EXPECT_TRUE(cell.ch == " " && !cell.bold && !cell.reverse)
          << "row " << row << " col " << col << ": " << Describe(cell);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeTest, ::testing::Values("vt100", "xterm-mono"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace ft757::e2e
