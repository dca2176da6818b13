// The program's entry: opens the serial line to the transceiver, takes over
// the terminal as the PC's screen and keyboard, and runs the program on them.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "cat/station.h"
#include "frame/program.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/posix/posix_serial_line.h"
#include "platform/posix/program_exit.h"
#include "platform/posix/program_signals.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_screen.h"
#include "platform/posix/terminal_speaker.h"
#include "platform/text_page.h"

namespace {

constexpr const char* kDefaultPort = "/dev/ttyS0";

std::string PortName() {
  const char* port = std::getenv("FT757_PORT");
  return port != nullptr && *port != '\0' ? port : kDefaultPort;
}

int Run() {
  // The port comes first: when it cannot be opened, nothing is drawn.
  std::string error;
  const std::unique_ptr<ft757::PosixSerialLine> serial = ft757::OpenSerialLine(PortName(), error);
  if (!serial) {
    std::fprintf(stderr, "ft757cat: %s\n", error.c_str());
    return EXIT_FAILURE;
  }

  ft757::TextPage page;
  ft757::Console console(page);
  // Before the terminal is taken over, so that ncurses leaves them to us.
  ft757::CatchProgramSignals();
  const std::unique_ptr<ft757::TerminalScreen> screen = ft757::TerminalScreen::Open(page, console, error);
  if (!screen) {
    std::fprintf(stderr, "ft757cat: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  ft757::TerminalKeyboard keyboard(*screen);
  ft757::TerminalSpeaker speaker(*screen);
  ft757::SystemClock clock(*screen, keyboard);
  ft757::Machine machine{page, console, keyboard, speaker, clock, *serial};
  const std::unique_ptr<ft757::Station> station = std::make_unique<ft757::Station>(machine);

  ft757::RunProgram(*station);

  screen->Present();
  screen->Restore();
  return EXIT_SUCCESS;
}

}  // namespace

// However the program ends, the terminal is given back first, so that the
// shell is usable and any message can be read. Unwinding out of Run() closes
// the serial line and restores the terminal on the way.
int main() {
  std::set_terminate(ft757::EndOnTerminate);
  std::atexit(ft757::RestoreTerminal);
  try {
    return Run();
  } catch (const ft757::Interrupted& interrupted) {
    // Ended like quitting, with the status a shell gives a signal's end.
    ft757::RestoreTerminal();
    return 128 + interrupted.signal;
  } catch (const ft757::TerminalClosed&) {
    ft757::RestoreTerminal();
    std::fputs("ft757cat: the terminal has gone away\n", stderr);
    return EXIT_FAILURE;
  } catch (const std::exception& failure) {
    ft757::RestoreTerminal();
    std::fprintf(stderr, "ft757cat: stopped by an internal error: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
