#include "platform/posix/crash_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <iterator>

#include "platform/posix/curses_wide.h"

#include <term.h>

namespace ft757::platform::posix {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// What standard error is told, by the same index.
constexpr const char* kFaultMessages[] = {
    "ft757cat: stopped by a memory fault (SIGSEGV)\n", "ft757cat: stopped by a bus error (SIGBUS)\n",
    "ft757cat: stopped by an illegal instruction (SIGILL)\n", "ft757cat: stopped by an arithmetic fault (SIGFPE)\n",
    "ft757cat: stopped by an abort (SIGABRT)\n"};

// Everything the handler touches is prepared beforehand and only read there.
struct CrashRestore {
  volatile sig_atomic_t armed = 0;
  int inputFd = -1;
  int outputFd = -1;
  bool haveModes = false;
  termios shellModes{};
  char bytes[128]{};
  std::size_t length = 0;
  struct sigaction before[sizeof kFaultSignals / sizeof kFaultSignals[0]]{};
};

CrashRestore crash;

void Append(const char* capability) {
  // tigetstr gives (char*)-1 for a name that is no string capability.
  char* text = tigetstr(const_cast<char*>(capability));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t n = std::strlen(text);
  if (crash.length + n > sizeof crash.bytes) return;
  std::memcpy(crash.bytes + crash.length, text, n);
  crash.length += n;
}

void GiveBackAndGoOn(int signal) {
  if (crash.armed != 0) {
    crash.armed = 0;
    if (crash.length > 0) {
      [[maybe_unused]] const ssize_t written = write(crash.outputFd, crash.bytes, crash.length);
    }
    if (crash.haveModes) tcsetattr(crash.inputFd, TCSANOW, &crash.shellModes);
    for (std::size_t i = 0; i < std::size(kFaultSignals); ++i) {
      if (kFaultSignals[i] != signal) continue;
      [[maybe_unused]] const ssize_t said = write(STDERR_FILENO, kFaultMessages[i], std::strlen(kFaultMessages[i]));
    }
  }
  // The handler that was there before takes the signal as if we had not been.
  for (std::size_t i = 0; i < std::size(kFaultSignals); ++i) {
    if (kFaultSignals[i] == signal) sigaction(signal, &crash.before[i], nullptr);
  }
  raise(signal);
}

}  // namespace

void NoteShellTerminalModes(int inputFd) {
  crash.inputFd = inputFd;
  crash.haveModes = tcgetattr(inputFd, &crash.shellModes) == 0;
}

void ArmCrashRestore(int outputFd) {
  crash.outputFd = outputFd;
  crash.length = 0;
  Append("sgr0");
  Append("cnorm");
  Append("rmcup");
  struct sigaction action {};
  action.sa_handler = GiveBackAndGoOn;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;  // the re-raised signal must reach the handler before
  for (std::size_t i = 0; i < std::size(kFaultSignals); ++i) {
    sigaction(kFaultSignals[i], &action, &crash.before[i]);
  }
  crash.armed = 1;
}

void DisarmCrashRestore() { crash.armed = 0; }

}  // namespace ft757::platform::posix
