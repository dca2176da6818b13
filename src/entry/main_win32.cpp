// The program's entry on Windows: builds the backends (the COM port, the
// console as the PC's screen and keyboard) and hands the command line to the
// program's own start.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio/io_context.hpp>

#include "platform/backend/serving_wait.h"
#include "platform/win32/append_only_file.h"
#include "platform/win32/com_port_list.h"
#include "platform/win32/com_serial_line.h"
#include "platform/win32/console_clock.h"
#include "platform/win32/console_control.h"
#include "platform/win32/console_ending_signals.h"
#include "platform/win32/console_session.h"
#include "platform/win32/console_wait.h"
#include "platform/win32/handle_log_output.h"
#include "platform/win32/kept_files.h"
#include "platform/win32/same_file.h"
#include "platform/win32/utf16.h"
#include "run/messages.h"
#include "run/network_port.h"
#include "run/program_entry.h"
#include "run/serve_without_screen.h"
#include "run/state_file.h"
#include "run/with_screen.h"

namespace {

// The backend this entry point builds.
namespace win32 = ft757::platform::win32;

int Run(const std::vector<std::string>& arguments, win32::ConsoleControl& control) {
  // The program's one wait: the console, Ctrl-C and the network.
  asio::io_context io;
  win32::WindowsClock wallClock;
  ft757::platform::backend::ServingWait wait(io);
  ft757::run::ProgramPlatform host{
      [&control](const std::string& device, const ft757::platform::SerialSettings& settings,
                 std::string& error) -> std::unique_ptr<ft757::platform::SerialLine> {
        return win32::OpenComSerialLine(device, error, settings, &control);
      },
      [&control, &io, &wait](ft757::cat::Transmitter& transmitter, ft757::run::NetworkPort* network,
                             ft757::platform::Language language) {
        return ft757::run::RunWithScreen(
            transmitter, network, language,
            [&control, &io, &wait](ft757::platform::TextPage& page, ft757::platform::Console& console,
                                   ft757::platform::Language screens, std::string& error) {
              return win32::OpenConsoleSession(page, console, screens, control, io, wait, error);
            });
      },
      wallClock, stdout, stderr};
  host.io = &io;
  host.wait = &wait;
  host.serveWithoutScreen = [&control, &io](ft757::run::NetworkPort& network) {
    win32::ConsoleWait serving(io, nullptr, control.WakeEvent());
    return ft757::run::ServeWithoutScreen(network, [&serving] { serving.RunOnce(-1); },
                                     [&control] { return control.TakeEndingSignal(); });
  };
  host.openEventOutput = [&io] {
    return std::make_unique<win32::HandleLogOutput>(io, GetStdHandle(STD_ERROR_HANDLE));
  };
  host.ports = ft757::run::kWindowsPorts;
  host.holdEndingSignals = [&control] { return std::make_unique<win32::ConsoleEndingSignals>(control); };
  host.openTrace = win32::OpenAppendOnlyFile;
  host.sameFile = win32::SameWindowsFile;
  host.listPorts = win32::ComPortsPresent;
  win32::WindowsKeptFiles keptFiles;
  host.keptFiles = &keptFiles;
  host.stateFolder = ft757::run::StateFolder(
      [](const char* name) -> std::optional<std::string> {
        // The system's UTF-16, as the paths are UTF-8 inside the program.
        const wchar_t* value = _wgetenv(win32::WideOf(name).c_str());
        if (value == nullptr || *value == L'\0') return std::nullopt;
        return win32::Utf8Of(value);
      },
      true);
  // The screens' language is asked for, never taken from the system's.
  const int status =
      ft757::run::RunFromCommandLine(arguments, std::getenv("FT757_PORT"), host, std::getenv("FT757_LANGUAGE"));
  // Ctrl-C after the last block of a one-shot run still ends it as Ctrl-C.
  control.ActOnEvents();
  return status;
}

}  // namespace

// However the program ends, the console is given back first. Unwinding out
// of Run() closes the COM port and restores the console on the way. The
// arguments come as UTF-16, whatever the console's code page.
int wmain(int argc, wchar_t** argv) {
  win32::ConsoleControl control;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(win32::Utf8Of(argv[i]));
  int status = ft757::run::kExitFailed;
  try {
    status = Run(arguments, control);
  } catch (const win32::ConsoleEnded& ended) {
    // Ended like quitting, with the status a shell gives a signal's end.
    status = ended.status;
  } catch (const std::exception& failure) {
    ft757::run::Complain(stderr, std::string("stopped by an internal error: ") + failure.what());
  }
  control.Finished();
  return status;
}
