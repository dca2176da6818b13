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

// The backend this entry point builds.
namespace posix = ft757::platform::posix;

// The folder of the ports' lock files; FT757_LOCK_DIR stands in for it in
// the tests, which must not depend on the system's.
std::string LockDirectory() {
  const char* folder = std::getenv("FT757_LOCK_DIR");
  return folder != nullptr && *folder != '\0' ? folder : posix::kLockDirectory;
}

int Run(const std::vector<std::string>& arguments) {
  // The program's one wait: the keys, the signals and the network.
  asio::io_context io;
  posix::WallClock wallClock;
  ft757::platform::backend::ServingWait wait(io);
  const std::string lockDirectory = LockDirectory();
  ft757::run::ProgramPlatform host{
      [&lockDirectory](const std::string& device, const ft757::platform::SerialSettings& settings,
                       std::string& error) -> std::unique_ptr<ft757::platform::SerialLine> {
        return posix::OpenSerialLine(device, error, settings, lockDirectory);
      },
      [&io, &wait](ft757::cat::Transmitter& transmitter, ft757::run::NetworkPort* network,
                   ft757::platform::Language language) {
        // The page is the radio's whatever it is sent to: the simulated radio
        // is told in the terminal's title, where no cell moves.
        const std::string title =
            transmitter.Device() == ft757::sim::kSimulatedDevice ? ft757::run::kSimulatedTitle : "";
        return ft757::run::RunWithScreen(
            transmitter, network, language,
            [&io, &wait, &title](ft757::platform::TextPage& page, ft757::platform::Console& console,
                                 ft757::platform::Language screens, std::string& error) {
              return posix::OpenTerminalSession(page, console, screens, io, wait, error, title);
            });
      },
      wallClock, stdout, stderr};
  host.holdEndingSignals = [] { return std::make_unique<posix::HeldEndingSignals>(); };
  host.io = &io;
  host.wait = &wait;
  host.serveWithoutScreen = [&io](ft757::run::NetworkPort& network) {
    posix::CatchProgramSignals();
    posix::ProgramWait serving(io, -1);
    return ft757::run::ServeWithoutScreen(network, [&serving] { serving.RunOnce(-1); },
                                     [] { return posix::TakeNotedSignals().ending; });
  };
  host.openEventOutput = [&io] { return std::make_unique<posix::DescriptorLogOutput>(io, STDERR_FILENO); };
  host.openTrace = posix::OpenPosixAppendFile;
  host.sameFile = posix::SamePosixFile;
  host.listPorts = [] { return posix::ListSerialPorts(); };
  posix::PosixKeptFiles keptFiles;
  host.keptFiles = &keptFiles;
  host.stateFolder = ft757::run::StateFolder(
      [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
      },
      false);
  // The screens' language is asked for, never taken from the locale.
  return ft757::run::RunFromCommandLine(arguments, std::getenv("FT757_PORT"), host, std::getenv("FT757_LANGUAGE"));
}

}  // namespace

// However the program ends, the terminal is given back first, so that the
// shell is usable and any message can be read. Unwinding out of Run() closes
// the serial line and restores the terminal on the way.
int main(int argc, char** argv) {
  // Before anything is opened, so that nothing lands on descriptors 0-2.
  posix::OpenClosedStandardDescriptors();
  posix::IgnoreBrokenPipes();
  std::set_terminate(posix::EndOnTerminate);
  std::atexit(posix::RestoreTerminal);
  try {
    return Run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const posix::Interrupted& interrupted) {
    // Ended like quitting, with the status a shell gives a signal's end.
    posix::RestoreTerminal();
    return 128 + interrupted.signal;
  } catch (const posix::TerminalClosed&) {
    posix::RestoreTerminal();
    ft757::run::Complain(stderr, "the terminal has gone away");
    return ft757::run::kExitFailed;
  } catch (const std::exception& failure) {
    posix::RestoreTerminal();
    ft757::run::Complain(stderr, std::string("stopped by an internal error: ") + failure.what());
    return ft757::run::kExitFailed;
  }
}
