// The program's entry on Windows: opens the COM port to the transceiver,
// takes over the console as the PC's screen and keyboard, and runs the
// program on them.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "cat/station.h"
#include "frame/program.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/text_page.h"
#include "platform/windows/win32/com_serial_line.h"
#include "platform/windows/win32/console_clock.h"
#include "platform/windows/win32/console_control.h"
#include "platform/windows/win32/console_keyboard.h"
#include "platform/windows/win32/console_screen.h"
#include "platform/windows/win32/console_speaker.h"

namespace {

constexpr const char* kDefaultPort = "COM1";

std::string PortName() {
  const char* port = std::getenv("FT757_PORT");
  return port != nullptr && *port != '\0' ? port : kDefaultPort;
}

int Run(ft757::ConsoleControl& control) {
  // The port comes first: when it cannot be opened, nothing is drawn.
  std::string error;
  const std::unique_ptr<ft757::ComSerialLine> serial = ft757::OpenComSerialLine(PortName(), error);
  if (!serial) {
    std::fprintf(stderr, "ft757cat: %s\n", error.c_str());
    return EXIT_FAILURE;
  }

  ft757::TextPage page;
  ft757::Console console(page);
  const std::unique_ptr<ft757::ConsoleScreen> screen = ft757::ConsoleScreen::Open(page, console, error);
  if (!screen) {
    std::fprintf(stderr, "ft757cat: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  ft757::ConsoleKeyboard keyboard(*screen, control);
  ft757::ConsoleSpeaker speaker(*screen);
  ft757::ConsoleClock clock(*screen, keyboard);
  ft757::Machine machine{page, console, keyboard, speaker, clock, *serial};
  const std::unique_ptr<ft757::Station> station = std::make_unique<ft757::Station>(machine);

  ft757::RunProgram(*station);
  screen->Present();
  screen->Restore();
  return EXIT_SUCCESS;
}

}  // namespace

// However the program ends, the console is given back first. Unwinding out
// of Run() closes the COM port and restores the console on the way.
int main() {
  ft757::ConsoleControl control;
  int status = EXIT_FAILURE;
  try {
    status = Run(control);
  } catch (const ft757::ConsoleEnded& ended) {
    status = ended.status;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "ft757cat: stopped by an internal error: %s\n", failure.what());
  }
  control.Finished();
  return status;
}
