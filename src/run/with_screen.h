#pragma once
// The way of running with a screen: the screen program on an open line, on
// whichever screen the platform has; both entry points start it the same way.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "cat/transmitter.h"
#include "platform/console.h"
#include "platform/language.h"
#include "platform/screen_session.h"
#include "platform/serial_line.h"
#include "platform/text_page.h"
#include "run/network_port.h"

namespace ft757::run {

// Takes over the platform's screen for the page and its console, its own
// messages (the size message) in `language`; null with the operator's
// message in `error`, the screen untouched.
using OpenScreenSession = std::function<std::unique_ptr<platform::ScreenSession>(
    platform::TextPage& page, platform::Console& console, platform::Language language, std::string& error)>;

// The terminal's or console's title while the screen program runs against
// the simulated radio.
inline constexpr const char* kSimulatedTitle = "ft757cat - simulated radio, no port (--simulate)";

// Makes the page and its console, opens the screen (or says on `err` why it
// cannot be), runs the screen program in `language` until it is quit and
// gives the screen back; the network port's clients (none without one) are
// served in its waits and shown on its status line meanwhile. Returns the
// exit status.
int RunWithScreen(cat::Transmitter& transmitter, NetworkPort* network, platform::Language language,
                  const OpenScreenSession& open, std::FILE* err = stderr);

}  // namespace ft757::run
