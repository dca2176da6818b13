// The end through std::terminate: the terminal is given back before the
// process aborts, and standard error says what went wrong.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/posix/program_exit.h"
#include "platform/posix/terminal_screen.h"
#include "platform/text_page.h"
#include "support/pipe.h"
#include "support/pty_pair.h"
#include "support/spawned_process.h"

namespace ft757::platform::posix {
namespace {

// Everything readable on `fd` until it stays quiet or ends.
std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // Both a timeout (0) and a failed poll (-1) end the read, so a pause of more than 200 ms
    // counts as the end of the output.
    if (poll(&ready, 1, 200) <= 0) return text;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A pipe whose write ends are all closed gives 0 here, while a pty master whose slave is
    // closed gives -1 with EIO on Linux.
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

TEST(EndOnTerminate, RestoresTheTerminalAndSaysWhatWentWrong) {
  struct Case {
    const char* name;
    bool withException;
    const char* says;
  };
  const Case cases[] = {
      {"an exception nobody caught", true, "ft757cat: stopped by an internal error: the save buffer is full\n"},
      {"no exception at all", false, "ft757cat: stopped by an internal error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::PtyPair tty({.columns = 80, .rows = 25});
    support::Pipe errors;
    support::SpawnOptions streams;
    streams.err = support::Stream::Descriptor(errors.WriteEnd());
    support::SpawnedProcess child(streams, [&] {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      TextPage page;
      Console console(page);
      std::string error;
      std::FILE* terminal = fdopen(tty.Slave(), "r+");
      const std::unique_ptr<TerminalScreen> screen = TerminalScreen::Open(page, console, error, terminal, terminal);
      // An ordinary exit with 3 keeps a failed open apart from the SIGABRT expected below.
      if (!screen) _exit(3);
      screen->Present();
      if (c.withException) {
        try {
          throw std::length_error("the save buffer is full");
        } catch (...) {
          // Called inside the handler, while the exception is still the current one and its text
          // can be reached; the call after the block has none.
          EndOnTerminate();
        }
      }
      EndOnTerminate();
    });
    // The parent's own copies must go, or the reads below would not see the far end close when the
    // child dies.
    tty.CloseSlave();
    errors.CloseWriteEnd();
    // Read before waiting, since a child blocked on a full terminal buffer would never exit.
    const std::string shown = Drain(tty.Master());
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status;
    // The searches below start from this entry sequence, so only what is sent after it counts as
    // restoring.
    const std::size_t entered = shown.find("\033[?1049h");
    ASSERT_NE(entered, std::string::npos) << ::testing::PrintToString(shown);
    EXPECT_NE(shown.find("\033[?1049l", entered), std::string::npos) << "the alternate screen left";
    EXPECT_NE(shown.find("\033[?12l\033[?25h", entered), std::string::npos) << "the cursor shown again";
    EXPECT_EQ(Drain(errors.ReadEnd()), c.says);
  }
}

}  // namespace
}  // namespace ft757::platform::posix
