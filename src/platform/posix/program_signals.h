#pragma once
// The signals a terminal program answers. Ctrl-C (SIGINT), Ctrl-\ (SIGQUIT),
// SIGTERM and a hang-up (SIGHUP) end it the way quitting does; Ctrl-Z
// (SIGTSTP) suspends it with the terminal given back; SIGCONT has it draw its
// page afresh. The handlers only note what came: the wait for a key acts
// on it, so nothing is ever cut off halfway, neither a screen update nor a
// command block.

#include <signal.h>

#include "platform/posix/ending_signal_numbers.h"

namespace ft757::platform::posix {

// A reader of standard output or of the trace that has gone away makes a
// write fail (EPIPE) like a full disk, rather than end the program halfway
// through its blocks.
void IgnoreBrokenPipes();

// Thrown out of the wait for a key when a signal that ends the program came.
// Unwinding closes the serial line and gives the terminal back; the program
// then ends with status 128 + `signal`. Deliberately no std::exception, so
// that nothing meant for errors catches it.
struct Interrupted {
  int signal;
};

// Installs the handlers, without SA_RESTART so that a wait returns at once.
// Called before the terminal is taken over: ncurses then finds them in place
// and keeps its own handlers for these signals out.
void CatchProgramSignals();

// Has ncurses' own handler for a resize (SIGWINCH) also wake the wait, once
// the terminal is taken over: ncurses notes the resize, the wake makes the
// wait look.
void WakeOnResize();

// A descriptor that is readable once a signal of the program has come since
// the last DrainSignalWake(): the wait watches it beside the terminal, so a
// signal that comes between a look at the notes and the wait is not missed.
// -1 until CatchProgramSignals().
int SignalWakeFd();
void DrainSignalWake();

// What the handlers have noted since the last look; looking forgets it.
struct NotedSignals {
  int ending = 0;  // the first of SIGINT, SIGQUIT, SIGTERM, SIGHUP to come; 0: none
  bool stop = false;
  bool continued = false;
};
NotedSignals TakeNotedSignals();

// Holds the program's signals back for as long as it lives. The wait on input
// lets them in with `Open()` (ppoll), atomically, so a signal that comes
// between the look at the notes and the wait cannot be missed.
class ProgramSignalsHeld {
 public:
  ProgramSignalsHeld();
  ~ProgramSignalsHeld();
  ProgramSignalsHeld(const ProgramSignalsHeld&) = delete;
  ProgramSignalsHeld& operator=(const ProgramSignalsHeld&) = delete;

  const sigset_t& Open() const { return before_; }

 private:
  sigset_t before_;
};

// Stops the process the way Ctrl-Z stops a job and returns once it is
// continued; signals that came meanwhile have been noted by then. Where no
// shell could continue it (an orphaned process group) the kernel drops the
// stop and this returns at once. Called with the program's signals held.
void StopAsJob();

}  // namespace ft757::platform::posix
