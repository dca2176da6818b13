#pragma once
// From the command line to the run: what every platform's entry point does
// once it has built its backends. The entry point hands over the arguments,
// FT757_PORT and the few things only it can make.

#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <asio/io_context.hpp>

#include "cat/transmitter.h"
#include "platform/append_file.h"
#include "platform/clock.h"
#include "platform/ending_signals.h"
#include "platform/file_identity.h"
#include "platform/kept_file.h"
#include "platform/language.h"
#include "platform/log_output.h"
#include "platform/serial_line.h"
#include "platform/wait.h"
#include "run/command_line.h"
#include "run/network_port.h"

namespace ft757::run {

struct ProgramPlatform {
  // Opens the port with the line settings, held exclusively; null with the
  // operator's message in `error`.
  std::function<std::unique_ptr<platform::SerialLine>(const std::string& device,
                                                      const platform::SerialSettings& settings, std::string& error)>
      openPort;
  // The screen program with the transmitter on the open line, in the
  // screens' language, serving the network port too when there is one;
  // returns the exit status.
  std::function<int(cat::Transmitter& transmitter, NetworkPort* network, platform::Language language)> runScreen;
  // The time for the trace; needs no terminal.
  platform::Clock& clock;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  // How the platform names its ports, for the help and the fallback.
  PortNaming ports = kPosixPorts;
  // Holds the ending signals for a run of commands from the command line, to
  // be taken between blocks; empty where the port itself looks between them.
  std::function<std::unique_ptr<platform::EndingSignals>()> holdEndingSignals{};
  // Opens the trace file for appends, and tells it apart from the port.
  platform::AppendFileOpener openTrace = platform::OpenStdioAppendFile;
  platform::SameFileCheck sameFile = platform::SameFileByFilesystem;
  // The serial ports present, one a line, for --list-ports; empty where the
  // platform cannot tell.
  std::function<std::vector<std::string>()> listPorts{};
  // The program's io_context, for the network port; null: the program has none.
  asio::io_context* io = nullptr;
  // The wait a block goes out in while the rest is served; null: each write
  // in the program's own time.
  platform::Wait* wait = nullptr;
  // Serves the network port without a screen until a signal ends it; returns
  // that signal (a console's ending as the signal whose status it takes).
  std::function<int(NetworkPort& network)> serveWithoutScreen{};
  // Where the record of what was sent to each port is kept across runs
  // without a screen (see state_file.h); empty, or no files: it is not.
  std::string stateFolder{};
  platform::KeptFiles* keptFiles = nullptr;
  // Standard error written without waiting, for the event lines of the
  // network port without a screen; empty: `err` as it stands.
  std::function<std::unique_ptr<platform::LogOutput>()> openEventOutput{};
};

// Help, version or the list of ports; a usage error (status 2, nothing
// sent); commands given with --send; or the screen program, with the
// network port when asked for, or the network port alone. With --simulate
// they run against the simulated radio instead of a port, and what it
// received is told at the end. `portVariable` and `languageVariable` are
// FT757_PORT and FT757_LANGUAGE, null when unset. Returns the exit status.
int RunFromCommandLine(std::span<const std::string> arguments, const char* portVariable,
                       const ProgramPlatform& host, const char* languageVariable = nullptr);

}  // namespace ft757::run
