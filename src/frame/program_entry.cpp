#include "frame/program_entry.h"

#include "cat/command_trace.h"
#include "frame/command_line.h"
#include "frame/one_shot.h"

namespace ft757 {
namespace {

int Print(std::FILE* out, const std::string& text) {
  std::fputs(text.c_str(), out);
  return std::fflush(out) == 0 && !std::ferror(out) ? kExitDone : kExitFailed;
}

}  // namespace

int RunCommandLine(std::span<const std::string> arguments, const char* portVariable,
                   const ProgramPlatform& platform) {
  const CommandLine line = ParseCommandLine(arguments);
  if (!line.error.empty()) {
    Print(platform.err, UsageErrorLine(line.error));
    return kExitUsage;
  }
  if (line.help) return Print(platform.out, HelpText(platform.ports));
  if (line.version) return Print(platform.out, VersionText());
  std::string error;
  const std::vector<CatCommand> commands = ReadSendWords(line.words, error);
  if (!error.empty()) {
    Print(platform.err, UsageErrorLine(error));
    return kExitUsage;
  }

  const std::string device = ChoosePort(line.device, portVariable, platform.ports.fallback);
  const SerialSettings settings{line.byteDelayMs};
  // Before the port and the screen: a trace that cannot be kept stops the run
  // before anything is sent.
  std::unique_ptr<CommandTrace> trace;
  if (!line.tracePath.empty()) {
    trace = CommandTrace::Open(line.tracePath, platform.openTrace, platform.clock, error);
    if (!trace) {
      Complain(platform.err, error);
      return kExitUsage;
    }
  }

  if (line.OneShot()) {
    const std::unique_ptr<EndingSignals> signals =
        platform.holdEndingSignals ? platform.holdEndingSignals() : nullptr;
    return RunOneShot({device, commands,
                       [&](std::string& openError) { return platform.openPort(device, settings, openError); },
                       trace.get(), platform.out, platform.err, signals.get()});
  }
  // The port comes first: when it cannot be opened, nothing is drawn.
  const std::unique_ptr<SerialLine> serial = platform.openPort(device, settings, error);
  if (!serial) {
    Complain(platform.err, error);
    return kExitFailed;
  }
  if (!trace) return platform.runScreen(*serial);
  TracedSerialLine traced(*serial, *trace);
  const int status = platform.runScreen(traced);
  // Said once the terminal is back, where it can be read.
  if (trace->Failed()) Complain(platform.err, "the trace file " + trace->Path() + " could not be written in full");
  return status;
}

}  // namespace ft757
