#include "run/program_entry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cat/command_trace.h"
#include "cat/transmitter.h"
#include "platform/escaped_text.h"
#include "platform/event_log.h"
#include "run/command_line.h"
#include "run/messages.h"
#include "run/one_shot.h"
#include "run/record_keeping.h"
#include "run/service_lines.h"
#include "run/state_file.h"
#include "sim/simulated_radio.h"

namespace ft757::run {
namespace {

int Print(std::FILE* out, const std::string& text) {
  std::fputs(text.c_str(), out);
  return std::fflush(out) == 0 && !std::ferror(out) ? kExitDone : kExitFailed;
}

// --list-ports: one a line; none found is said, and is no failure.
int ListPorts(const ProgramPlatform& host) {
  const std::vector<std::string> ports = host.listPorts ? host.listPorts() : std::vector<std::string>{};
  if (ports.empty()) {
    Complain(host.err, "no serial ports found");
    return kExitDone;
  }
  std::string text;
  for (const std::string& port : ports) text += platform::EscapeControls(port) + "\n";
  return Print(host.out, text);
}

// What is run, once the command line has been read.
struct Run {
  const CommandLine& line;
  const std::vector<protocol::CatCommand>& commands;
  const std::string& device;
  cat::CommandTrace* trace;
  platform::Language language;
};

using LineOpener = std::function<std::unique_ptr<platform::SerialLine>(std::string& error)>;

// The state file of the port for the network port served without a screen
// on a real port (the simulated radio forgets at its end); none without a
// folder.
std::optional<KeptRecord> StateFileFor(const Run& run, const ProgramPlatform& host) {
  if (!run.line.noScreen || run.line.simulate || host.keptFiles == nullptr || host.stateFolder.empty()) {
    return std::nullopt;
  }
  return KeptRecord(*host.keptFiles, StateFileOf(host.stateFolder, run.device));
}

// The commands given with --send, or the screen program, on the line `open` makes.
int RunOn(const Run& run, const ProgramPlatform& host, const LineOpener& open) {
  if (run.line.OneShot()) {
    const std::unique_ptr<platform::EndingSignals> signals =
        host.holdEndingSignals ? host.holdEndingSignals() : nullptr;
    return RunOneShot({run.device, run.commands, open, run.trace, host.out, host.err, signals.get()});
  }
  // The one record of what was sent: the gets are answered from it. Without
  // a screen it goes on from where the last such run on this port left it.
  std::optional<KeptRecord> stateFile = StateFileFor(run, host);
  protocol::SentState sent = stateFile ? stateFile->Load() : protocol::SentState{};
  // The network port is bound first: one that cannot be served stops the run
  // before the port is opened, the screen drawn or anything sent.
  std::string error;
  std::unique_ptr<platform::LogOutput> eventOutput;
  std::optional<platform::EventLog> eventLog;
  std::unique_ptr<NetworkPort> network;
  if (run.line.Serves()) {
    if (host.io == nullptr) {
      Complain(host.err, "this build of the program has no network port");
      return kExitFailed;
    }
    if (run.line.noScreen) {
      eventOutput = host.openEventOutput ? host.openEventOutput()
                                             : std::make_unique<platform::StdioLogOutput>(host.err);
      eventLog.emplace(*eventOutput);
    }
    network = std::make_unique<NetworkPort>(*host.io, eventLog ? &*eventLog : nullptr, sent);
    if (!network->Listen(run.line.listen, run.line.listenXmlRpc, error)) {
      Complain(host.err, "cannot serve the network port on " + error);
      return kExitFailed;
    }
  }
  // The port comes first: when it cannot be opened, nothing is drawn.
  const std::unique_ptr<platform::SerialLine> serial = open(error);
  if (!serial) {
    Complain(host.err, error);
    return kExitFailed;
  }
  cat::Transmitter transmitter(*serial, host.wait, run.trace, &sent);
  int status = kExitDone;
  if (network) {
    network->UseTransmitter(transmitter);
    std::optional<RecordKeeping> keeping;
    if (stateFile) {
      keeping.emplace(*host.io, *stateFile, sent, [&eventLog](const std::string& line) {
        if (eventLog) eventLog->Write(line, platform::LineWeight::kKept);
      });
      transmitter.OnRecordChanged([&keeping] { keeping->Changed(); });
    }
    network->Start();
    if (run.line.noScreen) {
      // The journal of a service tells at once what it serves, and why it
      // ended, in turn with the event lines.
      eventLog->Write(ServingLine(network->Addresses(), network->XmlRpcAddresses(), run.device, run.line.byteDelayMs),
                      platform::LineWeight::kKept);
      const int ending = host.serveWithoutScreen(*network);
      network->Finish();
      if (keeping) keeping->Finish();
      eventLog->Write(StoppedLine(ending), platform::LineWeight::kKept);
      status = StatusOfEndingSignal(ending);
    } else {
      status = host.runScreen(transmitter, network.get(), run.language);
      // The set in flight was answered; the answers reach their clients
      // before the connections close.
      network->Finish();
    }
  } else {
    status = host.runScreen(transmitter, nullptr, run.language);
  }
  // Said once the terminal is back, where it can be read.
  if (run.trace && run.trace->Failed()) {
    Complain(host.err,
             "the trace file " + platform::EscapeControls(run.trace->Path()) + " could not be written in full");
  }
  return status;
}

}  // namespace

int RunFromCommandLine(std::span<const std::string> arguments, const char* portVariable,
                       const ProgramPlatform& host, const char* languageVariable) {
  const CommandLine line = ParseCommandLine(arguments);
  if (!line.error.empty()) {
    Print(host.err, UsageErrorLine(line.error));
    return kExitUsage;
  }
  if (line.help) return Print(host.out, HelpText(host.ports));
  if (line.version) return Print(host.out, VersionText());
  if (line.listPorts) return ListPorts(host);
  std::string error;
  // Only the screens speak it, but a variable that names no language is
  // said at once, whatever is run.
  const std::optional<platform::Language> language = ChooseLanguage(line.language, languageVariable, error);
  if (!language) {
    Print(host.err, UsageErrorLine(error));
    return kExitUsage;
  }
  const std::vector<protocol::CatCommand> commands = ReadSendWords(line.words, error);
  if (!error.empty()) {
    Print(host.err, UsageErrorLine(error));
    return kExitUsage;
  }

  const std::string device =
      line.simulate ? sim::kSimulatedDevice : ChoosePort(line.device, portVariable, host.ports.fallback);
  const platform::SerialSettings settings{line.byteDelayMs};
  // Before the port and the screen: a trace that cannot be kept stops the run
  // before anything is sent.
  std::unique_ptr<cat::CommandTrace> trace;
  if (!line.tracePath.empty()) {
    // The trace's lines would go to the radio, between the blocks.
    if (!line.simulate && host.sameFile(line.tracePath, device)) {
      Print(host.err, UsageErrorLine("--trace " + line.tracePath + " is the serial port " + device +
                                         " itself: the trace would go to the radio"));
      return kExitUsage;
    }
    trace = cat::CommandTrace::Open(line.tracePath, host.openTrace, host.clock, error);
    if (!trace) {
      Complain(host.err, error);
      return kExitUsage;
    }
  }
  const Run run{line, commands, device, trace.get(), *language};
  if (!line.simulate) {
    return RunOn(run, host, [&](std::string& openError) { return host.openPort(device, settings, openError); });
  }
  // What the radio received is told once the terminal is back, however the
  // program ends.
  sim::SimulatedRadio radio(host.clock);
  const auto tell = [&] {
    if (Print(host.out, radio.Report()) != kExitDone) {
      Complain(host.err, "the report of what the simulated radio received could not be written");
    }
  };
  int status = kExitFailed;
  try {
    status = RunOn(run, host, [&](std::string&) { return std::make_unique<sim::SimulatedLine>(radio); });
  } catch (...) {
    tell();
    throw;
  }
  // A run that failed to start (its network port, its terminal) has no run
  // to tell of.
  if (status == kExitDone || radio.ReceivedAnything()) tell();
  return status;
}

}  // namespace ft757::run
