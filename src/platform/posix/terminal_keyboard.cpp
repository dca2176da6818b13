#include "platform/posix/terminal_keyboard.h"

#include <poll.h>

#include <ctime>

#include "platform/posix/curses_wide.h"
#include "platform/posix/key_map.h"
#include "platform/posix/program_signals.h"

namespace ft757 {

bool TerminalKeyboard::Pump(int timeoutMs) {
  // Held everywhere but in the wait itself, which lets them in atomically:
  // a signal that comes after the look below still ends the wait.
  const ProgramSignalsHeld held;
  ActOnSignals();
  // What is there already, a resize that came while drawing included.
  if (TakeInput()) return true;
  if (timeoutMs == 0) return false;
  pollfd input{screen_.InputFd(), POLLIN, 0};
  timespec limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
  const int ready = ppoll(&input, 1, timeoutMs < 0 ? nullptr : &limit, &held.Open());
  ActOnSignals();
  const bool any = TakeInput();
  // Input reported that no read can take: the terminal has hung up.
  if (!any && ready > 0 && screen_.InputGone()) throw TerminalClosed();
  return any;
}

bool TerminalKeyboard::TakeInput() {
  bool any = false;
  wtimeout(stdscr, 0);
  for (;;) {
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) return any;
    any = true;
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      screen_.HandleResize();
      continue;
    }
    if (const auto key = MapTerminalInput(status == KEY_CODE_YES, static_cast<int>(code))) queue_.push_back(*key);
  }
}

void TerminalKeyboard::ActOnSignals() {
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

bool TerminalKeyboard::KeyWaiting() {
  // A PC shows every write at once; a program that only polls sees its
  // screen this way too.
  screen_.Present();
  // Looked at even with keys queued: a signal is not to wait for the keys
  // typed ahead.
  Pump(0);
  return !queue_.empty();
}

void TerminalKeyboard::AwaitKey() {
  screen_.Present();
  Pump(0);
  while (queue_.empty()) Pump(-1);
}

Key TerminalKeyboard::ReadKey() {
  if (queue_.empty()) AwaitKey();
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

}  // namespace ft757
