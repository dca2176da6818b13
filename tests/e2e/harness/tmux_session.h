#pragma once
// The built program running in a detached tmux server of its own, 80x25, with
// the serial port on a pseudo-terminal: keys go in with send-keys, the screen
// comes back with capture-pane, the exit status and stderr through files. The
// server is killed when the session goes out of scope.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pty_port.h"
#include "screen_grid.h"

namespace ft757::e2e {

using namespace std::chrono_literals;

struct ProgramOptions {
  // The program's FT757_PORT; empty: the session's own pseudo-terminal.
  std::string port{};
  // Further variables for the program, set after the defaults (a UTF-8
  // locale, TERM as tmux sets it), so that they can override them.
  std::vector<std::pair<std::string, std::string>> environment{};
  // Variables the program runs without, such as TERM.
  std::vector<std::string> unset{};
  // The program as a job of a shell with job control, as started from an
  // interactive one: Ctrl-C reaches the program alone, and after Ctrl-Z has
  // stopped it a line typed into the pane (say "fg") brings it back.
  bool jobControl = false;
  // The program's standard input when it is not to be the pane: the path of
  // another terminal, whose hanging up the program then sees.
  std::string input{};
  // Words run in front of the program, which start it in the end (exec): a
  // shell that sets its port, setpriv that runs it as another user.
  std::vector<std::string> prefix{};
  // Descriptors the program starts without, as after `<&-` or `>&-`.
  bool closeStdin = false;
  bool closeStdout = false;
  // The program's command-line arguments.
  std::vector<std::string> arguments{};
  // The program to run in place of the POSIX build (say, the Windows build,
  // with a `prefix` that runs it under wine).
  std::string binary{};
  // The pane's size at the start; 0 for the usual 80x25.
  int width = 0;
  int height = 0;
};

class TmuxSession {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  static bool TmuxInstalled();

  // Starts the program; throws std::runtime_error when tmux cannot start it.
  // A non-empty `command` is run in place of the program, with no FT757_PORT
  // at all (`options.port` is not used).
  explicit TmuxSession(ProgramOptions options = {}, std::vector<std::string> command = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names: "Up", "Down", "Escape", "Enter", "Home", "End", "F1"...
  void SendKeys(std::initializer_list<std::string> keys);
  // Text typed as it is, character by character.
  void SendText(const std::string& text);

  std::string CaptureText();
  // The text with the lines the pane wrapped joined again, as the program wrote them.
  std::string CaptureLines();
  // The pane as a grid of 80x25, whatever its size.
  ScreenGrid CaptureScreen();
  // The pane as a grid of its present size.
  ScreenGrid CapturePane();
  // A tmux format about the pane, e.g. "#{alternate_on}".
  std::string PaneFormat(const std::string& format);

  // Polls the screen until `holds` is true; false after `timeout`.
  bool WaitUntil(const std::function<bool(const ScreenGrid&)>& holds,
                 std::chrono::milliseconds timeout = 5s);
  // The program's exit status once it has ended; nothing after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 5s);

  // What the program wrote to stderr so far.
  std::string Stderr() const;
  // The window's new size, as when the user drags it.
  void Resize(int width, int height);
  // The program's process id while it runs: the child of the pane's shell.
  std::optional<int> ProgramPid();
  // What AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer
  // reported about the program, if it is built with them. Every report is
  // fatal, and one left at the end fails the test.
  std::string SanitizerReports() const;
  // Every byte that has arrived on the serial port so far.
  const std::vector<std::uint8_t>& PortBytes() { return port_.Received(); }
  bool PortHeldExclusively() const { return port_.HeldExclusively(); }
  const std::string& PortPath() const { return port_.SlavePath(); }

 private:
  void EndProgram();
  std::string Tmux(std::vector<std::string> arguments, bool mustSucceed = true);
  std::string StartCommand(const ProgramOptions& options, const std::vector<std::string>& command) const;
  void RemoveFiles();

  PtyPort port_;
  std::string socket_;
  std::string socketPath_;
  std::string directory_;
};

}  // namespace ft757::e2e
