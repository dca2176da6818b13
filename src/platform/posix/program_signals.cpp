#include "platform/posix/program_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace ft757::platform::posix {
namespace {

// The notes of the handlers: what a handler may touch, nothing more.
volatile sig_atomic_t endingSignal = 0;
volatile sig_atomic_t stopAsked = 0;
volatile sig_atomic_t continued = 0;
// The self-pipe: each handler writes a byte, the wait watches the other end.
int wakePipe[2] = {-1, -1};
// ncurses' handler for a resize, called first by ours.
struct sigaction cursesResize {};

void Wake() {
  if (wakePipe[1] < 0) return;
  const int saved = errno;
  const char byte = 0;
  // A full pipe wakes the wait already.
  [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
  errno = saved;
}

void NoteEnding(int signal) {
  if (endingSignal == 0) endingSignal = signal;
  Wake();
}
void NoteStop(int) {
  stopAsked = 1;
  Wake();
}
void NoteContinued(int) {
  continued = 1;
  Wake();
}
void NoteResize(int signal) {
  if ((cursesResize.sa_flags & SA_SIGINFO) == 0 && cursesResize.sa_handler != SIG_DFL &&
      cursesResize.sa_handler != SIG_IGN) {
    cursesResize.sa_handler(signal);
  }
  Wake();
}

void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) return;
  for (const int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

// Held together with ncurses' SIGWINCH, whose note of a resize would be as
// easy to miss between a look and the wait.
sigset_t ProgramSignals() {
  sigset_t set;
  sigemptyset(&set);
  AddEndingSignals(set);
  for (int signal : {SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, signal);
  return set;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait is to return and look
  sigaction(signal, &action, nullptr);
}

}  // namespace

void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

void CatchProgramSignals() {
  OpenWakePipe();
  for (int signal : kEndingSignals) Install(signal, NoteEnding);
  Install(SIGTSTP, NoteStop);
  Install(SIGCONT, NoteContinued);
}

void WakeOnResize() {
  struct sigaction ours {};
  ours.sa_handler = NoteResize;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = 0;
  struct sigaction before {};
  if (sigaction(SIGWINCH, &ours, &before) != 0) return;
  // Called twice, ours would call itself.
  if (before.sa_handler != NoteResize) cursesResize = before;
}

int SignalWakeFd() { return wakePipe[0]; }

void DrainSignalWake() {
  if (wakePipe[0] < 0) return;
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

NotedSignals TakeNotedSignals() {
  // Held while reading and clearing, so that a note made in between is kept.
  const ProgramSignalsHeld held;
  NotedSignals noted{endingSignal, stopAsked != 0, continued != 0};
  endingSignal = 0;
  stopAsked = 0;
  continued = 0;
  return noted;
}

ProgramSignalsHeld::ProgramSignalsHeld() {
  const sigset_t set = ProgramSignals();
  pthread_sigmask(SIG_BLOCK, &set, &before_);
}

ProgramSignalsHeld::~ProgramSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void StopAsJob() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);  // waits, held, until it is let in below
  // The process stops as soon as the signals are let in; when it goes on,
  // SIGCONT and whatever came while it was stopped are noted here.
  const sigset_t set = ProgramSignals();
  sigset_t held;
  pthread_sigmask(SIG_UNBLOCK, &set, &held);
  pthread_sigmask(SIG_SETMASK, &held, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace ft757::platform::posix
