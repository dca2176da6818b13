#pragma once
// The screen program's screen on POSIX: the terminal through ncursesw, with
// its keyboard, its wait, its bell and the clock whose pauses keep reading
// keys.

#include <memory>
#include <string>

#include <asio/io_context.hpp>

#include "platform/console.h"
#include "platform/language.h"
#include "platform/screen_session.h"
#include "platform/text_page.h"
#include "platform/wait.h"

namespace ft757::platform::posix {

// Catches the program's signals, then takes the terminal over, its size
// message in `language`; null with the operator's message in `error` when it
// cannot be. Its wait runs the handlers of `io` meanwhile and writes to the
// line through `lineWait`. A `title` is shown as the terminal's title while
// the session lasts, where the terminal has one.
std::unique_ptr<ScreenSession> OpenTerminalSession(TextPage& page, Console& console, Language language,
                                                   asio::io_context& io, Wait& lineWait, std::string& error,
                                                   const std::string& title = "");

}  // namespace ft757::platform::posix
