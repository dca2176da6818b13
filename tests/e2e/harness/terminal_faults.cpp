/*
 * Brings the program in a tmux session to a chosen place and checks what it leaves behind when it
 * ends. GoTo() types the keys and compares the pane at each step with a page that Dialog(),
 * StepListScreen() or Notice() draws layer by layer onto a start screen. ExpectEndedLikeQuitting()
 * looks at exit status, screen, cursor, stderr and port.
 */
#include "terminal_faults.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "program_screens.h"

namespace ft757::e2e {

using namespace std::chrono_literals;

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

ExpectedScreen GoTo(TmuxSession& session, Place place) {
  const ExpectedScreen start = StartScreen();
  // A page that does not come in time is recorded as a failure, but the keys still follow, as
  // EXPECT does not leave the function.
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

bool HintLineShown(const ScreenGrid& screen) { return screen.RowText(25).find("Coursortasten") != std::string::npos; }

bool Blank(const ScreenGrid& screen) {
  // Only characters count: a cell with a coloured background still passes as blank.
  for (const Cell& cell : screen.cells) {
    if (cell.ch != " ") return false;
  }
  return true;
}

std::string Cursor(TmuxSession& session) {
  if (session.PaneFormat("#{cursor_flag}") != "1") return "hidden";
  // tmux counts from 0 and gives the column first here: "shown at 0,0" is the cell At(1, 1).
  return "shown at " + session.PaneFormat("#{cursor_x},#{cursor_y}");
}

char ProcessState(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may itself hold parentheses, so the last one closes it: in "42 (ft757cat) T
  // 17" it is at index 12 and the state at 14. For a process that is gone the text is empty, which
  // gives '?'.
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

bool WaitFor(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int ProgramPid(TmuxSession& session) {
  std::optional<int> pid;
  // The predicate is asked at least once; after a timeout pid is still empty and becomes -1.
  WaitFor([&] { return (pid = session.ProgramPid()).has_value(); });
  return pid.value_or(-1);
}

void ExpectEndedLikeQuitting(TmuxSession& session, int status) {
  const std::optional<int> ended = session.WaitForExit();
  // ASSERT leaves the function here, since the checks below only mean something once the program
  // has ended.
  ASSERT_TRUE(ended.has_value()) << "still running; pane:\n" << session.CaptureText();
  EXPECT_EQ(*ended, status) << session.Stderr();
  EXPECT_TRUE(session.WaitUntil(Blank)) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(session.Stderr(), "");
  // A command block is six bytes, like kAmateurBlock: 12 received bytes pass, 13 do not.
  EXPECT_EQ(session.PortBytes().size() % 6, 0u) << HexBytes(session.PortBytes());
  EXPECT_FALSE(session.PortHeldExclusively()) << "the port's exclusive claim outlived the program";
}

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

}  // namespace ft757::e2e
