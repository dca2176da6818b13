#pragma once
// What the tests of the real program under terminal trouble share: the
// places it can be in when trouble comes, how it is told to end, and the
// checks that it ended like quitting.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "expected_screen.h"
#include "screen_grid.h"
#include "tmux_session.h"

namespace ft757::e2e {

inline constexpr std::string_view kAmateurNotice = "Frequenzsprünge sind jetzt auf Amateurbänder beschränkt!";
inline const std::vector<std::uint8_t> kAmateurBlock = {0x00, 0x00, 0x00, 0x01, 0x0D, 0x0D};
inline const std::vector<std::uint8_t> kFrequencyBlock = {0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};  // 14.25

class TerminalFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Where the program is when trouble comes: the three kinds of wait, and the
// size message standing in for the page.
enum class Place { kMenuBar, kDialog, kNotice, kSizeMessage };

std::string PlaceName(Place place);
void PrintTo(Place place, std::ostream* out);

// The frequency dialog with `typed` in its line, the stepping list, and the
// notice over it.
ExpectedScreen Dialog(std::string_view typed);
ExpectedScreen StepListScreen();
ExpectedScreen Notice();

bool SizeMessageShown(const ScreenGrid& screen);

// Takes the program to `place` and waits until it shows the page there,
// which is returned (for the size message, the page behind it). The notice
// then stands for three seconds.
ExpectedScreen GoTo(TmuxSession& session, Place place);

// The program is up and reads keys: the hint line is there, in whatever
// characters and colours the terminal has. Keys typed before would be the
// shell's.
bool HintLineShown(const ScreenGrid& screen);

bool Blank(const ScreenGrid& screen);

// Where the cursor blinks, if it is shown.
std::string Cursor(TmuxSession& session);

// The letter /proc gives the process's state: 'T' while stopped.
char ProcessState(int pid);

bool WaitFor(const std::function<bool()>& holds,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

int ProgramPid(TmuxSession& session);

// The program has ended with `status` and left the terminal as it found it:
// the shell's screen, blank, with the cursor shown. Only whole command
// blocks reached the line, and the port is free for the next program.
void ExpectEndedLikeQuitting(TmuxSession& session, int status);

// How the program is told to end: a signal sent to its process, or the key
// that makes the terminal send it (Ctrl-C, Ctrl-backslash) typed into it.
struct Ending {
  const char* name;
  int signal;
  const char* keys;  // null: sent with kill
};
inline constexpr Ending kEndings[] = {{"SIGINT", SIGINT, nullptr},          {"SIGTERM", SIGTERM, nullptr},
                                      {"SIGHUP", SIGHUP, nullptr},          {"SIGQUIT", SIGQUIT, nullptr},
                                      {"CtrlC", SIGINT, "C-c"},             {"CtrlBackslash", SIGQUIT, "C-\\"}};

void PrintTo(const Ending& ending, std::ostream* out);

}  // namespace ft757::e2e
