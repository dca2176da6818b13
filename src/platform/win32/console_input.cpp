#include "platform/win32/console_input.h"

#include <algorithm>
#include <array>

#include "platform/win32/tables/key_records.h"

namespace ft757::platform::win32 {
namespace {

constexpr int kSizeLookMs = 250;

KeyRecord RecordOf(const KEY_EVENT_RECORD& event) {
  return {event.bKeyDown != FALSE,
          event.wRepeatCount,
          event.wVirtualKeyCode,
          event.wVirtualScanCode,
          static_cast<char16_t>(event.uChar.UnicodeChar),
          event.dwControlKeyState};
}

}  // namespace

bool ConsoleInput::TakeInput() {
  bool any = false;
  for (;;) {
    // ReadConsoleInputW would wait for an event: look first.
    DWORD pending = 0;
    if (!GetNumberOfConsoleInputEvents(screen_.Input(), &pending) || pending == 0) return any;
    std::array<INPUT_RECORD, 64> records{};
    DWORD read = 0;
    if (!ReadConsoleInputW(screen_.Input(), records.data(), static_cast<DWORD>(records.size()), &read) ||
        read == 0) {
      return any;
    }
    any = true;
    for (DWORD i = 0; i < read; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        screen_.HandleResize();
        continue;
      }
      if (record.EventType != KEY_EVENT) continue;
      const KeyRecord key = RecordOf(record.Event.KeyEvent);
      if (IsCtrlC(key)) {
        control_.NoteInterrupt();
        continue;
      }
      const auto pcKey = PcKeyOf(key);
      if (!pcKey || screen_.TooSmall()) continue;
      for (int n = 0; n < std::max<int>(key.repeatCount, 1); ++n) keys_.Push(*pcKey);
    }
  }
}

void ConsoleInput::Pump(int timeoutMs, const Errands* errands) {
  control_.ActOnEvents();
  if (TakeInput()) {
    control_.ActOnEvents();
    return;
  }
  if (timeoutMs == 0) return;
  // A console may come to hold the page without telling (a smaller font
  // changes no buffer size): while the size message stands, its size is
  // looked at now and then.
  int wait = timeoutMs;
  if (screen_.TooSmall()) wait = wait < 0 ? kSizeLookMs : std::min(wait, kSizeLookMs);
  // A handler that brings nothing to do (a client's get, answered in it)
  // leaves the wait going, the console and the screen not looked at.
  while (!wait_.RunOnce(wait) && wait < 0 && (errands == nullptr || !errands->Waiting())) {
  }
  control_.ActOnEvents();
  screen_.LookAtSize();
  TakeInput();
  control_.ActOnEvents();
}

}  // namespace ft757::platform::win32
