// The program's entry: reads the command line, opens the serial line to the
// transceiver, takes over the terminal as the PC's screen and keyboard, and
// runs the program on them.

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
#include "platform/posix/posix_serial_line.h"
#include "platform/posix/program_exit.h"
#include "platform/posix/program_signals.h"
#include "platform/posix/standard_descriptors.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_screen.h"
#include "platform/posix/terminal_speaker.h"
#include "platform/text_page.h"

namespace {

// Every message names things from outside (a device, a terminal type), which
// must not reach the terminal as control sequences.
void Complain(const std::string& message) {
  std::fputs(("ft757cat: " + ft757::EscapeControls(message, true) + "\n").c_str(), stderr);
}

int RunScreen(const std::string& device) {
  // The port comes first: when it cannot be opened, nothing is drawn.
  std::string error;
  const std::unique_ptr<ft757::PosixSerialLine> serial = ft757::OpenSerialLine(device, error);
  if (!serial) {
    Complain(error);
    return ft757::kExitFailed;
  }

  ft757::TextPage page;
  ft757::Console console(page);
  // Before the terminal is taken over, so that ncurses leaves them to us.
  ft757::CatchProgramSignals();
  const std::unique_ptr<ft757::TerminalScreen> screen = ft757::TerminalScreen::Open(page, console, error);
  if (!screen) {
    Complain(error);
    return ft757::kExitFailed;
  }
  ft757::TerminalKeyboard keyboard(*screen);
  ft757::TerminalSpeaker speaker(*screen);
  ft757::SystemClock clock(*screen, keyboard);
  ft757::Machine machine{page, console, keyboard, speaker, clock, *serial};
  const std::unique_ptr<ft757::Station> station = std::make_unique<ft757::Station>(machine);

  ft757::RunProgram(*station);

  screen->Present();
  screen->Restore();
  return ft757::kExitDone;
}

int Run(const std::vector<std::string>& arguments) {
  const ft757::CommandLine line = ft757::ParseCommandLine(arguments);
  if (!line.error.empty()) {
    std::fputs(ft757::UsageErrorLine(line.error).c_str(), stderr);
    return ft757::kExitUsage;
  }
  if (line.help) {
    std::fputs(ft757::HelpText().c_str(), stdout);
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
  return RunScreen(ft757::ChoosePort(line.device, std::getenv("FT757_PORT")));
}

}  // namespace

// However the program ends, the terminal is given back first, so that the
// shell is usable and any message can be read. Unwinding out of Run() closes
// the serial line and restores the terminal on the way.
int main(int argc, char** argv) {
  // Before anything is opened, so that nothing lands on descriptors 0-2.
  ft757::OpenClosedStandardDescriptors();
  std::set_terminate(ft757::EndOnTerminate);
  std::atexit(ft757::RestoreTerminal);
  try {
    return Run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const ft757::Interrupted& interrupted) {
    // Ended like quitting, with the status a shell gives a signal's end.
    ft757::RestoreTerminal();
    return 128 + interrupted.signal;
  } catch (const ft757::TerminalClosed&) {
    ft757::RestoreTerminal();
    Complain("the terminal has gone away");
    return ft757::kExitFailed;
  } catch (const std::exception& failure) {
    ft757::RestoreTerminal();
    Complain(std::string("stopped by an internal error: ") + failure.what());
    return ft757::kExitFailed;
  }
}
