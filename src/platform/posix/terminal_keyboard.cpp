#include "platform/posix/terminal_keyboard.h"

#include "platform/posix/curses_wide.h"
#include "platform/posix/key_map.h"

namespace ft757 {

bool TerminalKeyboard::Pump(int timeoutMs) {
  bool any = false;
  int wait = timeoutMs;
  for (;;) {
    wtimeout(stdscr, wait);
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {
      // A read that should have waited and failed at once: without this the
      // callers would spin on a terminal that is gone.
      if (wait != 0 && screen_.InputGone()) throw TerminalClosed();
      return any;  // nothing (more) within the wait
    }
    any = true;
    wait = 0;  // take the rest of what is already there, then stop
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      screen_.HandleResize();
      continue;
    }
    if (const auto key = MapTerminalInput(status == KEY_CODE_YES, static_cast<int>(code))) queue_.push_back(*key);
  }
}

bool TerminalKeyboard::KeyWaiting() {
  // A PC shows every write at once; a program that only polls sees its
  // screen this way too.
  screen_.Present();
  if (queue_.empty()) Pump(0);
  return !queue_.empty();
}

void TerminalKeyboard::AwaitKey() {
  screen_.Present();
  while (queue_.empty()) Pump(-1);
}

Key TerminalKeyboard::ReadKey() {
  if (queue_.empty()) AwaitKey();
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

}  // namespace ft757
