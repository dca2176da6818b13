#pragma once
// Ctrl-C, Ctrl-Break and closing the console window, which end the program
// the way Ctrl-C ends it on POSIX. The system calls the handler on a thread of
// its own; the handler only notes what came and wakes the wait for a key,
// which acts on it, so nothing is cut off halfway, neither a screen update
// nor a command block.

#include <windows.h>

#include <atomic>

namespace ft757::platform::win32 {

// Thrown out of the wait for a key when the program is to end. Unwinding
// closes the serial line and gives the console back; the program then ends
// with `status`. Deliberately no std::exception, so that nothing meant for
// errors catches it.
struct ConsoleEnded {
  int status;
};

class ConsoleControl {
 public:
  // Installs the handler for as long as the object lives; one at a time.
  ConsoleControl();
  ~ConsoleControl();
  ConsoleControl(const ConsoleControl&) = delete;
  ConsoleControl& operator=(const ConsoleControl&) = delete;

  // Signalled when an event has been noted, for the keyboard to wait on.
  HANDLE WakeEvent() const { return wake_; }

  // Throws ConsoleEnded once an event that ends the program has come.
  void ActOnEvents() const;
  // The signal number of an event that ends the program (its status less
  // 128), 0 while none has come. Leaves the event noted.
  int EndingSignal() const;
  // The same, forgotten: a run that Ctrl-C or Ctrl-Break ends as it should
  // (serving the network without a screen) ends with its own status.
  int TakeEndingSignal() {
    const int status = ending_.exchange(0);
    return status != 0 ? status - 128 : 0;
  }
  // Ctrl-C read as a key, where the console hands it over as one.
  void NoteInterrupt();

  // The console is given back: a handler that holds off the system's end of
  // the process (the window closed) may let it go now.
  void Finished() { SetEvent(finished_); }

  // For the handler.
  void Note(int status);
  void AwaitFinished(DWORD limitMs) const { WaitForSingleObject(finished_, limitMs); }

 private:
  HANDLE wake_;
  HANDLE finished_;
  std::atomic<int> ending_{0};
};

}  // namespace ft757::platform::win32
