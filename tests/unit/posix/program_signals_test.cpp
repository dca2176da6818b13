// The signals that end, stop and continue the program, with the keyboard
// waiting on a pseudo-terminal: the wait is where they are acted on.

#include <asio/io_context.hpp>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "platform/posix/program_signals.h"
#include "platform/posix/terminal_input.h"
#include "pseudo_terminal.h"

namespace ft757::platform::posix {
namespace {

using namespace std::chrono_literals;

constexpr std::array kProgramSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};

// Catches the program's signals for one test and gives the test program's
// own handling back afterwards.
class ProgramSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < kProgramSignals.size(); ++i) sigaction(kProgramSignals[i], nullptr, &before_[i]);
    CatchProgramSignals();
  }
  void TearDown() override {
    TakeNotedSignals();
    for (std::size_t i = 0; i < kProgramSignals.size(); ++i) sigaction(kProgramSignals[i], &before_[i], nullptr);
  }

 private:
  std::array<struct sigaction, kProgramSignals.size()> before_{};
};

TEST_F(ProgramSignals, NcursesLeavesThemToTheProgram) {
  std::array<struct sigaction, kProgramSignals.size()> ours{};
  for (std::size_t i = 0; i < kProgramSignals.size(); ++i) sigaction(kProgramSignals[i], nullptr, &ours[i]);
  OpenTerminal s("xterm-256color", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  for (std::size_t i = 0; i < kProgramSignals.size(); ++i) {
    struct sigaction now {};
    sigaction(kProgramSignals[i], nullptr, &now);
    EXPECT_EQ(now.sa_handler, ours[i].sa_handler) << "signal " << kProgramSignals[i];
    EXPECT_NE(now.sa_handler, SIG_DFL) << "signal " << kProgramSignals[i];
    EXPECT_EQ(now.sa_flags & SA_RESTART, 0) << "signal " << kProgramSignals[i] << ": a wait must return";
  }
}

TEST_F(ProgramSignals, EndingOnesEndTheWaitTheyComeInAndTheNextWaitWhenHeldMeanwhile) {
  OpenTerminal s("xterm-256color", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  asio::io_context io;
  TerminalKeys keyboard(*s.screen, io);
  const pthread_t waiting = pthread_self();
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    std::thread sender([&] {
      std::this_thread::sleep_for(50ms);
      pthread_kill(waiting, signal);
    });
    int ended = 0;
    try {
      keyboard.wait.ForKey();
    } catch (const Interrupted& interrupted) {
      ended = interrupted.signal;
    }
    sender.join();
    EXPECT_EQ(ended, signal) << "during the wait";

    // Held while a command block is written; acted on at the next look.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    raise(signal);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    ended = 0;
    try {
      keyboard.Waiting();
    } catch (const Interrupted& interrupted) {
      ended = interrupted.signal;
    }
    EXPECT_EQ(ended, signal) << "after the block";
    EXPECT_FALSE(keyboard.Waiting()) << "acted on once";
  }
}

TEST_F(ProgramSignals, ContinuingDrawsTheWholePageAgainInTheSizeOfNow) {
  OpenTerminal s("xterm-256color", 80, 25);
  ASSERT_TRUE(s.screen) << s.error;
  asio::io_context io;
  TerminalKeys keyboard(*s.screen, io);
  s.page.Write(s.page.IndexOf(5, 5), MakeCell('Q', 0x1F));
  s.screen->Present();
  s.tty.Take();

  raise(SIGCONT);
  EXPECT_FALSE(keyboard.Waiting());
  const std::string again = s.tty.Take();
  EXPECT_TRUE(Has(again, "\033[H\033[2J")) << "cleared first";
  EXPECT_TRUE(Has(again, "Q"));

  // A stopped job hears nothing of a resize; it finds out when it goes on.
  s.tty.Resize(60, 20);
  raise(SIGCONT);
  EXPECT_FALSE(keyboard.Waiting());
  EXPECT_TRUE(Has(s.tty.Take(), "jetzt 60 x 20."));
}

}  // namespace
}  // namespace ft757::platform::posix
