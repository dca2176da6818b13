// The real program under the signals that end, stop and continue it, in
// every kind of wait: it ends like quitting with the signal's status, a
// crash gives the terminal back, no half block reaches the line, and after a
// stop the page is drawn again. Ctrl-S and Ctrl-Q are keys, not flow control.


#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "pty_port.h"
#include "terminal_faults.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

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

}  // namespace
}  // namespace ft757::e2e
