#include "platform/win32/console_control.h"

#include "platform/win32/tables/control_events.h"

namespace ft757::platform::win32 {
namespace {

// The handler is a plain function the system calls: it reaches the one
// installed object through this.
std::atomic<ConsoleControl*> installed{nullptr};

// The system ends the process about five seconds after a close; the console
// is given back well within that.
constexpr DWORD kCloseGraceMs = 4000;

BOOL WINAPI OnControlEvent(DWORD event) {
  ConsoleControl* control = installed.load();
  const int status = ExitStatusOfControlEvent(event);
  if (control == nullptr || status == 0) return FALSE;
  control->Note(status);
  if (EndsProcessOnReturn(event)) control->AwaitFinished(kCloseGraceMs);
  return TRUE;
}

}  // namespace

ConsoleControl::ConsoleControl()
    : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  installed.store(this);
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

ConsoleControl::~ConsoleControl() {
  SetConsoleCtrlHandler(OnControlEvent, FALSE);
  installed.store(nullptr);
  SetEvent(finished_);
  CloseHandle(wake_);
  CloseHandle(finished_);
}

void ConsoleControl::Note(int status) {
  int none = 0;
  ending_.compare_exchange_strong(none, status);
  SetEvent(wake_);
}

void ConsoleControl::NoteInterrupt() { Note(kEndedByInterrupt); }

int ConsoleControl::EndingSignal() const {
  const int status = ending_.load();
  return status != 0 ? status - 128 : 0;
}

void ConsoleControl::ActOnEvents() const {
  if (const int status = ending_.load(); status != 0) throw ConsoleEnded{status};
}

}  // namespace ft757::platform::win32
