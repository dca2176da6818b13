#pragma once
// From the Windows console's key events to the keys of the PC keyboard. A
// pure table, so the mapping is checked on every platform.

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace ft757::platform::win32 {

// What the console reports of one key event, in its own terms.
struct KeyRecord {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  char16_t character = 0;  // UTF-16; 0 when the key types nothing
  std::uint32_t controlState = 0;
};

// The PC key for a key being pressed: the character typed (code page 437),
// or for the keys without one the PC's extended key (Down is scan code 0x50;
// with Alt, Ctrl or Shift the PC's own codes, such as Alt+F 0x21 or Ctrl+Up
// 0x8D, and an Alt key the PC has no code for keys::kUnknown). Empty for a
// release, a modifier key on its own, and a character code page 437 does
// not have. AltGr (Ctrl and Alt together) types characters.
std::optional<Key> PcKeyOf(const KeyRecord& record);

// Whether the event is Ctrl-C being pressed, which ends the program.
bool IsCtrlC(const KeyRecord& record);

}  // namespace ft757::platform::win32
