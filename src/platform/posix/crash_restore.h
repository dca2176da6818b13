#pragma once
// A crash (a fault signal, or an abort) must not leave the operator's terminal
// in the alternate screen with the keys unechoed. What giving it back takes is
// prepared while all is well, so the fault handler only writes a few bytes and
// sets the saved modes: both safe inside a signal handler.

namespace ft757::platform::posix {

// Notes the terminal's modes as the shell left them; called before the
// terminal is taken over.
void NoteShellTerminalModes(int inputFd);

// Prepares the bytes that leave the alternate screen, show the cursor and
// reset the colours (from the terminal's own entry, so called once it is
// loaded), and installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT. Each gives the terminal back and then lets the signal take its
// course as before (a core dump, or a sanitizer's report).
void ArmCrashRestore(int outputFd);

// The terminal has been given back the ordinary way: a later crash leaves it alone.
void DisarmCrashRestore();

}  // namespace ft757::platform::posix
