#pragma once
// The PC keyboard's codes for a key pressed together with Alt or Ctrl. Pure
// tables, the same for every backend.

#include "platform/keyboard.h"

namespace ft757::platform::backend {

// Alt with `key`, always an extended key and never a character: a letter or
// digit gives its key's scan code (Alt+Q..P 0x10-0x19, Alt+A..L 0x1E-0x26,
// Alt+Z..M 0x2C-0x32, Alt+1..0 0x78-0x81), the punctuation keys, Backspace,
// Tab, Return, Escape and the cursor, editing and function keys their own
// Alt codes; anything else keys::kUnknown.
Key WithAlt(Key key);

// Ctrl with a cursor, editing or function key, as an extended key of its
// own; anything else keys::kUnknown. (Ctrl with a letter is a control
// character, which terminals send as such.)
Key WithCtrl(Key key);

}  // namespace ft757::platform::backend
