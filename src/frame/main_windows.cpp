// The program's entry on Windows: reads the command line, opens the COM port
// to the transceiver, takes over the console as the PC's screen and
// keyboard, and runs the program on them.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cat/station.h"
#include "frame/command_line.h"
#include "frame/program.h"
#include "platform/console.h"
#include "platform/escaped_text.h"
#include "platform/machine.h"
#include "platform/text_page.h"
#include "platform/windows/win32/com_serial_line.h"
#include "platform/windows/win32/console_clock.h"
#include "platform/windows/win32/console_control.h"
#include "platform/windows/win32/console_keyboard.h"
#include "platform/windows/win32/console_screen.h"
#include "platform/windows/win32/console_speaker.h"
#include "platform/windows/win32/utf16.h"

namespace {

// Every message names things from outside (a device, the system's words),
// which must not reach the console as control characters.
void Complain(const std::string& message) {
  std::fputs(("ft757cat: " + ft757::EscapeControls(message, true) + "\n").c_str(), stderr);
}

int RunScreen(const std::string& device, ft757::ConsoleControl& control) {
  // The port comes first: when it cannot be opened, nothing is drawn.
  std::string error;
  const std::unique_ptr<ft757::ComSerialLine> serial = ft757::OpenComSerialLine(device, error);
  if (!serial) {
    Complain(error);
    return ft757::kExitFailed;
  }

  ft757::TextPage page;
  ft757::Console console(page);
  const std::unique_ptr<ft757::ConsoleScreen> screen = ft757::ConsoleScreen::Open(page, console, error);
  if (!screen) {
    Complain(error);
    return ft757::kExitFailed;
  }
  ft757::ConsoleKeyboard keyboard(*screen, control);
  ft757::ConsoleSpeaker speaker(*screen);
  ft757::ConsoleClock clock(*screen, keyboard);
  ft757::Machine machine{page, console, keyboard, speaker, clock, *serial};
  const std::unique_ptr<ft757::Station> station = std::make_unique<ft757::Station>(machine);

  ft757::RunProgram(*station);

  screen->Present();
  screen->Restore();
  return ft757::kExitDone;
}

int Run(const std::vector<std::string>& arguments, ft757::ConsoleControl& control) {
  const ft757::CommandLine line = ft757::ParseCommandLine(arguments);
  if (!line.error.empty()) {
    std::fputs(ft757::UsageErrorLine(line.error).c_str(), stderr);
    return ft757::kExitUsage;
  }
  if (line.help) {
    std::fputs(ft757::HelpText(ft757::kWindowsPorts).c_str(), stdout);
    return std::fflush(stdout) == 0 ? ft757::kExitDone : ft757::kExitFailed;
  }
  if (line.version) {
    std::fputs(ft757::VersionText().c_str(), stdout);
    return std::fflush(stdout) == 0 ? ft757::kExitDone : ft757::kExitFailed;
  }
  if (line.OneShot() || !line.tracePath.empty() || line.byteDelayMs != 0) {
    std::fputs(ft757::UsageErrorLine("--send, --trace and --byte-delay are not available in this build").c_str(),
               stderr);
    return ft757::kExitUsage;
  }
  const std::string device =
      ft757::ChoosePort(line.device, std::getenv("FT757_PORT"), ft757::kWindowsPorts.fallback);
  return RunScreen(device, control);
}

}  // namespace

// However the program ends, the console is given back first. Unwinding out
// of Run() closes the COM port and restores the console on the way. The
// arguments come as UTF-16, whatever the console's code page.
int wmain(int argc, wchar_t** argv) {
  ft757::ConsoleControl control;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(ft757::Utf8Of(argv[i]));
  int status = ft757::kExitFailed;
  try {
    status = Run(arguments, control);
  } catch (const ft757::ConsoleEnded& ended) {
    // Ended like quitting, with the status a shell gives a signal's end.
    status = ended.status;
  } catch (const std::exception& failure) {
    Complain(std::string("stopped by an internal error: ") + failure.what());
  }
  control.Finished();
  return status;
}
