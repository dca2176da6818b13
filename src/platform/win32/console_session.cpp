/*
 * Opens the console screen first and, only when that succeeds, moves it into a session that is
 * also given the line wait, the control and the io_context.
 */
#include "platform/win32/console_session.h"

#include <utility>

#include "platform/backend/device_session.h"
#include "platform/win32/console_clock.h"
#include "platform/win32/console_input.h"
#include "platform/win32/console_screen.h"

namespace ft757::platform::win32 {

using ConsoleSession = backend::DeviceSession<ConsoleScreen, ConsoleInput, WindowsClock>;

std::unique_ptr<ScreenSession> OpenConsoleSession(TextPage& page, Console& console, Language language,
                                                  ConsoleControl& control, asio::io_context& io, Wait& lineWait,
                                                  std::string& error) {
  std::unique_ptr<ConsoleScreen> screen = ConsoleScreen::Open(page, console, error, language);
  // No session is built on failure, and the caller finds in `error` whatever Open left there.
  if (!screen) return nullptr;
  return std::make_unique<ConsoleSession>(std::move(screen), lineWait, control, io);
}

}  // namespace ft757::platform::win32
