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
  std::string port;
  // Further variables for the program, set after the defaults (a UTF-8
  // locale, TERM as tmux sets it), so that they can override them.
  std::vector<std::pair<std::string, std::string>> environment;
};

class TmuxSession {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  static bool TmuxInstalled();

  // Starts the program; throws std::runtime_error when tmux cannot start it.
  explicit TmuxSession(ProgramOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names: "Up", "Down", "Escape", "Enter", "Home", "End", "F1"...
  void SendKeys(std::initializer_list<std::string> keys);
  // Text typed as it is, character by character.
  void SendText(const std::string& text);

  std::string CaptureText();
  ScreenGrid CaptureScreen();
  // A tmux format about the pane, e.g. "#{alternate_on}".
  std::string PaneFormat(const std::string& format);

  // Polls the screen until `holds` is true; false after `timeout`.
  bool WaitUntil(const std::function<bool(const ScreenGrid&)>& holds,
                 std::chrono::milliseconds timeout = 5s);
  // The program's exit status once it has ended; nothing after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 5s);

  // What the program wrote to stderr so far.
  std::string Stderr() const;
  // Every byte that has arrived on the serial port so far.
  const std::vector<std::uint8_t>& PortBytes() { return port_.Received(); }
  const std::string& PortPath() const { return port_.SlavePath(); }

 private:
  std::string Tmux(std::vector<std::string> arguments, bool mustSucceed = true);
  std::string StartCommand(const ProgramOptions& options) const;
  void RemoveFiles();

  PtyPort port_;
  std::string socket_;
  std::string socketPath_;
  std::string directory_;
};

}  // namespace ft757::e2e
