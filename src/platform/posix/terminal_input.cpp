#include "platform/posix/terminal_input.h"

#include <vector>

#include "platform/posix/curses_wide.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/program_signals.h"

namespace ft757::platform::posix {

TerminalInput::TerminalInput(TerminalScreen& screen, backend::KeyQueue& keys, asio::io_context& io)
    : screen_(screen), keys_(keys), wait_(io, screen.InputFd()) {
  WakeOnResize();
}

void TerminalInput::Pump(int timeoutMs, const Errands* errands) {
  {
    // Held while looking and reading; a signal that comes after the look
    // still ends the wait, through the wake descriptor it watches.
    const ProgramSignalsHeld held;
    ActOnSignals();
    // What is there already, a resize that came while drawing included.
    if (TakeInput() || timeoutMs == 0) return;
  }
  // A handler that brings nothing to do (a client's get, answered in it)
  // leaves the wait going, the terminal and the screen not looked at.
  while (!wait_.RunOnce(timeoutMs) && timeoutMs < 0 && (errands == nullptr || !errands->Waiting())) {
  }
  const ProgramSignalsHeld held;
  ActOnSignals();
  // Input reported that no read can take: the terminal has hung up.
  if (!TakeInput() && wait_.TerminalReported() && screen_.InputGone()) throw TerminalClosed();
}

bool TerminalInput::TakeInput() {
  bool any = false;
  // Everything read without a wait, so that an Escape is seen together with
  // the key that followed it within the escape delay.
  std::vector<TerminalReport> reports;
  wtimeout(stdscr, 0);
  for (;;) {
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) break;
    any = true;
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      // The keys before the resize were typed at the page as it was.
      Queue(reports);
      reports.clear();
      screen_.HandleResize();
      continue;
    }
    TerminalReport report{status == KEY_CODE_YES, static_cast<int>(code), {}};
    if (report.keyCode && report.code > KEY_MAX) {
      if (const char* name = keyname(report.code)) report.name = name;
    }
    reports.push_back(std::move(report));
  }
  Queue(reports);
  return any;
}

void TerminalInput::Queue(std::span<const TerminalReport> reports) {
  if (reports.empty()) return;
  // Typed while the page cannot be seen, they would act blind.
  if (screen_.PageHidden()) return;
  for (const Key key : DecodeTerminalInput(reports)) keys_.Push(key);
}

void TerminalInput::ActOnSignals() {
  NotedSignals noted = TakeNotedSignals();
  bool redraw = noted.continued;
  while (noted.stop && noted.ending == 0) {
    screen_.Suspend();
    StopAsJob();
    noted = TakeNotedSignals();
    redraw = true;
  }
  if (noted.ending != 0) throw Interrupted{noted.ending};
  if (redraw) screen_.Resume();
}

}  // namespace ft757::platform::posix
