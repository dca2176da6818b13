#pragma once
// The screen program's screen on Windows: a console screen buffer of its
// own, with the console's keyboard, its wait, Beep and the clock whose
// pauses keep reading keys.

#include <memory>
#include <string>

#include <asio/io_context.hpp>

#include "platform/console.h"
#include "platform/language.h"
#include "platform/screen_session.h"
#include "platform/text_page.h"
#include "platform/wait.h"
#include "platform/win32/console_control.h"

namespace ft757::platform::win32 {

// Takes the console over, its size message in `language`; null with the
// operator's message in `error` when it cannot be. Its wait acts on
// `control`'s events, runs the handlers of `io` meanwhile and writes to the
// line through `lineWait`.
std::unique_ptr<ScreenSession> OpenConsoleSession(TextPage& page, Console& console, Language language,
                                                  ConsoleControl& control, asio::io_context& io, Wait& lineWait,
                                                  std::string& error);

}  // namespace ft757::platform::win32
