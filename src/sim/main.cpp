// ft757sim: the radio's receiving side on a pseudo-terminal. Decodes what the
// program writes, one line per command, and never answers.

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/escaped_text.h"
#include "platform/program_version.h"
#include "platform/posix/ending_signal_numbers.h"
#include "sim/posix/pseudo_terminal.h"
#include "sim/sim_options.h"
#include "sim/stream_decoder.h"

namespace ft757::sim {
namespace {

struct Output {
  std::FILE* log = nullptr;
  bool showState = false;
};

std::string Timestamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(now.tv_nsec / 1000000));
  return text;
}

void Emit(Output& out, const std::string& text) {
  const std::string line = Timestamp() + "  " + text + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  if (out.log) {
    std::fputs(line.c_str(), out.log);
    std::fflush(out.log);
  }
}

void EmitDecoded(Output& out, const std::vector<DecodedLine>& lines) {
  for (const DecodedLine& line : lines) {
    Emit(out, line.text);
    if (out.showState && !line.state.empty()) Emit(out, FormatLine("", "STATE", line.state));
  }
}

// Everything the writers have handed over so far. When the buffer is empty
// the kernel first finishes passing on what a writer wrote before closing, so
// after a close this reads every byte of it.
void ReadAvailable(const SimLine& line, StreamDecoder& decoder, Output& out) {
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = read(line.master, buffer, sizeof buffer);
    if (n > 0) {
      EmitDecoded(out, FeedBytes(decoder, std::span(buffer, static_cast<std::size_t>(n))));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

struct Writers {
  int open = 0;         // open descriptions of the slave, ours not counted
  bool closed = false;  // the last writer has just gone
};

// Counts the opens and closes of the slave, so the end of a writer is seen
// although our own handle keeps the line open.
void ReadWatch(SimLine& line, Writers& writers, StreamDecoder& decoder, Output& out) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(line.watch, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_OPEN) {
        if (writers.open++ == 0) Emit(out, FormatLine("", "LINE", "opened"));
      } else if ((event->mask & IN_CLOSE) && writers.open > 0) {
        if (--writers.open > 0) continue;
        ReadAvailable(line, decoder, out);
        EmitDecoded(out, FinishStream(decoder));
        Emit(out, FormatLine("", "LINE", "closed"));
        ResetAfterWriter(line);
        writers.closed = true;
      }
    }
  }
}

int SignalDescriptor() {
  sigset_t signals;
  sigemptyset(&signals);
  // Ctrl-\ among them: without it the simulator would die without its END
  // line and leave its link pointing at a line that is gone.
  ft757::platform::posix::AddEndingSignals(signals);
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
  return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

// Runs until a signal, or with --once until the last writer has gone.
void Serve(SimLine& line, int signals, const SimOptions& options, StreamDecoder& decoder, Output& out) {
  Writers writers;
  for (;;) {
    pollfd fds[] = {{line.watch, POLLIN, 0}, {line.master, POLLIN, 0}, {signals, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The watch first: a writer's open is queued before its first byte.
    ReadWatch(line, writers, decoder, out);
    if (writers.closed && options.once) return;
    writers.closed = false;
    if (fds[1].revents & POLLIN) ReadAvailable(line, decoder, out);
    if (fds[2].revents & POLLIN) {
      ReadAvailable(line, decoder, out);
      return;
    }
  }
}

int Run(const SimOptions& options) {
  Output out;
  out.showState = options.showState;
  if (!options.logPath.empty()) {
    out.log = std::fopen(options.logPath.c_str(), "we");
    if (!out.log) {
      std::fprintf(stderr, "ft757sim: cannot write %s: %s\n", platform::EscapeControls(options.logPath).c_str(),
                   std::strerror(errno));
      return kExitTrouble;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  const int signals = SignalDescriptor();
  SimLine line;
  std::string error;
  if (signals < 0) error = std::string("cannot take signals: ") + std::strerror(errno);
  if (error.empty() && OpenSimLine(line, error) && !options.linkPath.empty()) {
    LinkSimLine(line, options.linkPath, error);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "ft757sim: %s\n", platform::EscapeControls(error, true).c_str());
    CloseSimLine(line);
    if (out.log) std::fclose(out.log);
    return kExitTrouble;
  }
  std::printf("ft757sim: the line is %s", line.path.c_str());
  if (!line.linkPath.empty()) std::printf(", linked at %s", platform::EscapeControls(line.linkPath).c_str());
  std::printf("\n");
  std::fflush(stdout);

  StreamDecoder decoder;
  Serve(line, signals, options, decoder, out);
  EmitDecoded(out, FinishStream(decoder));
  Emit(out, FormatLine("", "STATE", DescribeState(decoder.radio)));
  Emit(out, FormatLine("", "END", SummaryText(decoder)));
  CloseSimLine(line);
  close(signals);
  if (out.log) std::fclose(out.log);
  return decoder.faults == 0 ? kExitClean : kExitFaults;
}

}  // namespace
}  // namespace ft757::sim

int main(int argc, char** argv) {
  using namespace ft757::sim;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseSimOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ft757sim: %s (see ft757sim --help)\n", ft757::platform::EscapeControls(parsed.error).c_str());
    return kExitTrouble;
  }
  // A text that standard output did not take (a full disk) is no success.
  if (parsed.options.help || parsed.options.version) {
    std::fputs((parsed.options.help ? SimHelpText() : ft757::platform::ProgramVersionText("ft757sim")).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitClean : kExitTrouble;
  }
  return Run(parsed.options);
}
