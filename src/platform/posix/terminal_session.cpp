/*
 * Opens the terminal first and only then joins it with its keyboard input and clock into one
 * session, so a failed opening returns null before any session exists.
 */
#include "platform/posix/terminal_session.h"

#include <utility>

#include "platform/backend/device_session.h"
#include "platform/posix/program_signals.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/terminal_input.h"
#include "platform/posix/terminal_screen.h"

namespace ft757::platform::posix {

using TerminalSession = backend::DeviceSession<TerminalScreen, TerminalInput, WallClock>;

std::unique_ptr<ScreenSession> OpenTerminalSession(TextPage& page, Console& console, Language language,
                                                   asio::io_context& io, Wait& lineWait, std::string& error,
                                                   const std::string& title) {
  // Before the terminal is taken over, so that ncurses leaves them to us.
  CatchProgramSignals();
  std::unique_ptr<TerminalScreen> screen = TerminalScreen::Open(page, console, error, stdout, stdin, language);
  if (!screen) return nullptr;
  // An empty title leaves the terminal's own alone. This comes before the session is made, because
  // the screen is moved into it.
  if (!title.empty()) screen->ShowTitle(title);
  return std::make_unique<TerminalSession>(std::move(screen), lineWait, io);
}

}  // namespace ft757::platform::posix
