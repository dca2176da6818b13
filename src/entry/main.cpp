// The program's entry on POSIX: builds the backends (the serial line over
// termios, the terminal through ncursesw) and hands the command line to the
// program's own start.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio/io_context.hpp>

#include "platform/backend/serving_wait.h"
#include "platform/posix/descriptor_log_output.h"
#include "platform/posix/held_ending_signals.h"
#include "platform/posix/port_list.h"
#include "platform/posix/posix_append_file.h"
#include "platform/posix/posix_kept_files.h"
#include "platform/posix/posix_serial_line.h"
#include "platform/posix/program_exit.h"
#include "platform/posix/program_signals.h"
#include "platform/posix/program_wait.h"
#include "platform/posix/standard_descriptors.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/terminal_input.h"
#include "platform/posix/terminal_screen.h"
#include "platform/posix/terminal_session.h"
#include "run/messages.h"
#include "run/network_port.h"
#include "run/program_entry.h"
#include "run/serve_without_screen.h"
#include "run/state_file.h"
#include "run/with_screen.h"
#include "sim/simulated_radio.h"

namespace {

// The folder of the ports' lock files; FT757_LOCK_DIR stands in for it in
// the tests, which must not depend on the system's.
std::string LockDirectory() {
  const char* folder = std::getenv("FT757_LOCK_DIR");
  return folder != nullptr && *folder != '\0' ? folder : ft757::kLockDirectory;
}

int Run(const std::vector<std::string>& arguments) {
  // The program's one wait: the keys, the signals and the network.
  asio::io_context io;
  ft757::WallClock wallClock;
  ft757::ServingWait wait(io);
  const std::string lockDirectory = LockDirectory();
  ft757::run::ProgramPlatform platform{
      [&lockDirectory](const std::string& device, const ft757::SerialSettings& settings,
                       std::string& error) -> std::unique_ptr<ft757::SerialLine> {
        return ft757::OpenSerialLine(device, error, settings, lockDirectory);
      },
      [&io, &wait](ft757::cat::Transmitter& transmitter, ft757::run::NetworkPort* network, ft757::Language language) {
        // The page is the radio's whatever it is sent to: the simulated radio
        // is told in the terminal's title, where no cell moves.
        const std::string title =
            transmitter.Device() == ft757::sim::kSimulatedDevice ? ft757::run::kSimulatedTitle : "";
        return ft757::run::RunWithScreen(transmitter, network, language,
                                       [&io, &wait, &title](ft757::TextPage& page, ft757::Console& console,
                                                            ft757::Language screens, std::string& error) {
                                         return ft757::OpenTerminalSession(page, console, screens, io, wait, error,
                                                                           title);
                                       });
      },
      wallClock, stdout, stderr};
  platform.holdEndingSignals = [] { return std::make_unique<ft757::HeldEndingSignals>(); };
  platform.io = &io;
  platform.wait = &wait;
  platform.serveWithoutScreen = [&io](ft757::run::NetworkPort& network) {
    ft757::CatchProgramSignals();
    ft757::ProgramWait serving(io, -1);
    return ft757::run::ServeWithoutScreen(network, [&serving] { serving.RunOnce(-1); },
                                     [] { return ft757::TakeNotedSignals().ending; });
  };
  platform.openEventOutput = [&io] { return std::make_unique<ft757::DescriptorLogOutput>(io, STDERR_FILENO); };
  platform.openTrace = ft757::OpenPosixAppendFile;
  platform.sameFile = ft757::SamePosixFile;
  platform.listPorts = [] { return ft757::ListSerialPorts(); };
  ft757::PosixKeptFiles keptFiles;
  platform.keptFiles = &keptFiles;
  platform.stateFolder = ft757::run::StateFolder(
      [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
      },
      false);
  // The screens' language is asked for, never taken from the locale.
  return ft757::run::RunFromCommandLine(arguments, std::getenv("FT757_PORT"), platform, std::getenv("FT757_LANGUAGE"));
}

}  // namespace

// However the program ends, the terminal is given back first, so that the
// shell is usable and any message can be read. Unwinding out of Run() closes
// the serial line and restores the terminal on the way.
int main(int argc, char** argv) {
  // Before anything is opened, so that nothing lands on descriptors 0-2.
  ft757::OpenClosedStandardDescriptors();
  ft757::IgnoreBrokenPipes();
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
    ft757::run::Complain(stderr, "the terminal has gone away");
    return ft757::run::kExitFailed;
  } catch (const std::exception& failure) {
    ft757::RestoreTerminal();
    ft757::run::Complain(stderr, std::string("stopped by an internal error: ") + failure.what());
    return ft757::run::kExitFailed;
  }
}
