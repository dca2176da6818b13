// The started program the tests and the benchmark share: what its
// descriptors, environment, signals and terminal are, and that none is left
// behind.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/pipe.h"
#include "support/pty_pair.h"
#include "support/spawned_process.h"

namespace ft757::support {
namespace {

using namespace std::chrono_literals;

// Standard output and error of `sh -c script` together.
struct Ran {
  int exitCode = -1;
  std::string output;
};

// Takes the options by value and overwrites the program, standard output and standard error.
// Standard input, environment and signal settings stay as the caller set them.
Ran RunShell(const std::string& script, SpawnOptions options = {}) {
  Pipe output;
  options.argv = {"sh", "-c", script};
  options.out = Stream::Descriptor(output.WriteEnd());
  // Descriptor 1 is here the child's own standard output, already led into the pipe, so both
  // streams share it and keep their order.
  options.err = Stream::Descriptor(1);
  SpawnedProcess shell(options);
  // The pipe ends only when no write end is open. If the test kept its own, ReadToEnd would wait
  // forever.
  output.CloseWriteEnd();
  Ran ran;
  // Reading comes before waiting: a script that fills the pipe blocks until somebody reads, and
  // would then never exit.
  ran.output = output.ReadToEnd();
  ran.exitCode = ExitCode(shell.Wait());
  return ran;
}

// Gone, or a zombie nobody has reaped yet.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The line has the form "123 (sleep) S ...". The name in brackets may itself contain a closing
  // bracket, so the last one is sought, and the state letter follows it after a space.
  const std::size_t state = text.rfind(')');
  // The text is empty when the process has no entry in /proc any more.
  return text.empty() || (state != std::string::npos && text.compare(state, 3, ") Z") == 0);
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!Ended(pid)) {
    // Looked at only after Ended has said no, so even a timeout of zero gets one check.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(SpawnedProcess, AProgramThatCannotStartIsAnExceptionSayingWhy) {
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
  // characters.
  char folder[] = "/tmp/ft757-spawn-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // A file created by a stream has no execute permission, which is what makes starting it fail.
  const std::string plain = std::string(folder) + "/plain";
  { std::ofstream(plain) << "#!/bin/sh\n"; }
  const struct {
    std::string program;
    std::string says;
  } cases[] = {
      {"ft757-no-such-program", "cannot start ft757-no-such-program: No such file or directory"},
      {"/nonexistent/ft757", "cannot start /nonexistent/ft757: No such file or directory"},
      {plain, "cannot start " + plain + ": Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    SpawnOptions options;
    options.argv = {c.program};
    try {
      SpawnedProcess program(options);
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.says);
    }
  }
  unlink(plain.c_str());
  rmdir(folder);
}

TEST(SpawnedProcess, TheStandardDescriptorsAreWhatWasAskedFor) {
  char folder[] = "/tmp/ft757-spawn-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The old content is longer than what the script writes, so a file that was not emptied would
  // show its tail in the comparison.
  const std::string file = std::string(folder) + "/out";
  { std::ofstream(file) << "an older and longer text"; }

  // Both into one pipe, in the order written.
  EXPECT_EQ(RunShell("printf 1; printf 2 >&2; printf 3").output, "123");
  // Standard input closed, or from /dev/null.
  SpawnOptions closed;
  closed.in = Stream::Closed();
  // $$ is the shell's own process number, so the script looks at the descriptor it was started
  // with.
  EXPECT_EQ(RunShell("[ -e /proc/$$/fd/0 ] && echo open || echo closed", closed).output, "closed\n");
  SpawnOptions null;
  null.in = Stream::Null();
  EXPECT_EQ(RunShell("wc -c", null).output, "0\n");
  // A file, emptied first; standard error after it into the same file.
  SpawnOptions toFile;
  toFile.argv = {"sh", "-c", "echo out; echo err >&2"};
  toFile.out = Stream::File(file);
  toFile.err = Stream::Descriptor(1);
  EXPECT_EQ(ExitCode(SpawnedProcess(toFile).Wait()), 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "out\nerr\n");
  unlink(file.c_str());
  rmdir(folder);
}

TEST(SpawnedProcess, TheEnvironmentIsTheTestsWithTheChanges) {
  setenv("FT757_SPAWN_KEPT", "kept", 1);
  setenv("FT757_SPAWN_CHANGED", "old", 1);
  setenv("FT757_SPAWN_REMOVED", "there", 1);
  // A value replaces or adds a variable, and nullopt removes it.
  const std::vector<std::string> environment =
      EnvironmentWith({{"FT757_SPAWN_CHANGED", "new"}, {"FT757_SPAWN_REMOVED", std::nullopt}, {"FT757_SPAWN_ADDED", "+"}});
  // The old entry must be replaced and not joined by a second one, as a list with both would leave
  // it to the reader which of them counts.
  EXPECT_EQ(std::count(environment.begin(), environment.end(), "FT757_SPAWN_CHANGED=new"), 1);
  SpawnOptions options;
  options.environment = environment;
  // ${NAME-gone} gives "gone" only for a variable that is not set, so one that was merely emptied
  // would fail here.
  EXPECT_EQ(RunShell("echo $FT757_SPAWN_KEPT $FT757_SPAWN_CHANGED ${FT757_SPAWN_REMOVED-gone} $FT757_SPAWN_ADDED",
                     options)
                .output,
            "kept new gone +\n");
  for (const char* name : {"FT757_SPAWN_KEPT", "FT757_SPAWN_CHANGED", "FT757_SPAWN_REMOVED"}) unsetenv(name);
}

// A signal the test ignores is ignored by its children too, unless set back.
TEST(SpawnedProcess, SignalsSetBackToTheirDefaultActionEndTheProgram) {
  // An ignored signal stays ignored across exec, whereas a handler would be reset to the default
  // action.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
  const std::string script = "kill -INT $$; echo lived on";
  EXPECT_EQ(RunShell(script).output, "lived on\n");
  SpawnOptions options;
  options.defaultSignals = {SIGINT};
  const Ran ran = RunShell(script, options);
  EXPECT_EQ(ran.exitCode, 128 + SIGINT);
  EXPECT_EQ(ran.output, "");
  // Puts back the action the test program had, so later tests are not run with SIGINT ignored.
  sigaction(SIGINT, &before, nullptr);
}

TEST(SpawnedProcess, ATerminalOfItsOwnIsItsControllingTerminal) {
  PtyPair terminal({.columns = 80, .rows = 25});
  SpawnOptions options;
  options.argv = {"sh", "-c", "tty; stty size; echo through /dev/tty > /dev/tty"};
  options.terminal = terminal.SlavePath();
  SpawnedProcess program(options);
  EXPECT_EQ(ExitCode(program.Wait()), 0);
  std::vector<std::uint8_t> shown;
  while (terminal.WaitReadable(200)) terminal.ReadNow(shown);
  // The terminal turns each \n into \r\n on output, and stty prints the rows before the columns.
  // The last line appears only if /dev/tty could be opened, which takes a controlling terminal.
  EXPECT_EQ(std::string(shown.begin(), shown.end()), terminal.SlavePath() + "\r\n25 80\r\nthrough /dev/tty\r\n");
}

TEST(SpawnedProcess, NoChildOutlivesItsObjectOrADeadParent) {
  pid_t sleeper = -1;
  {
    SpawnOptions options;
    options.argv = {"sleep", "30"};
    SpawnedProcess program(options);
    sleeper = program.Pid();
    // No exit status after 50 ms shows that the program is still running, so its end below comes
    // from the object's destruction.
    EXPECT_EQ(program.WaitFor(50ms), std::nullopt);
  }
  EXPECT_TRUE(Ended(sleeper)) << "killed and reaped with its object";

  // A copy of the test starts a sleeper that is to end with its parent, says
  // its number, and ends without cleaning up.
  Pipe said;
  SpawnOptions streams;
  SpawnedProcess parent(streams, [&] {
    SpawnOptions options;
    options.argv = {"sleep", "30"};
    options.parentDeathSignal = SIGTERM;
    // The object is never deleted and _exit runs no destructors, so nothing but the parent death
    // signal can end this sleeper early.
    const pid_t orphan = (new SpawnedProcess(options))->Pid();
    [[maybe_unused]] const ssize_t written = write(said.WriteEnd(), &orphan, sizeof orphan);
    _exit(0);
  });
  // With the test's own write end open, the read below could not see the end of the pipe if the
  // copy died before writing.
  said.CloseWriteEnd();
  pid_t orphan = -1;
  ASSERT_EQ(read(said.ReadEnd(), &orphan, sizeof orphan), static_cast<ssize_t>(sizeof orphan));
  EXPECT_EQ(ExitCode(parent.Wait()), 0);
  // Five seconds are far below the sleeper's thirty, so it cannot pass by ending on its own.
  EXPECT_TRUE(EndsWithin(orphan, 5s)) << "sleep " << orphan << " outlived its parent";
  if (!Ended(orphan)) kill(orphan, SIGKILL);
}

}  // namespace
}  // namespace ft757::support
