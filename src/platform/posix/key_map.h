#pragma once
// From what the terminal reports to the keys of the PC keyboard. Pure tables,
// so the mapping is checked without a terminal.

#include <optional>
#include <span>
#include <string_view>

#include "platform/keyboard.h"

namespace ft757::platform::posix {

// The PC key for one report of ncurses' wide-character read: a key code when
// `keyCode` is set (KEY_CODE_YES), else a character (a Unicode code point).
// Empty when the PC keyboard has no such key.
std::optional<Key> MapTerminalInput(bool keyCode, int code);

// The PC key for a key that the terminal's entry names beyond ncurses' own
// key codes: xterm's modified cursor and editing keys (kUP3 is Alt+Up, kLFT5
// Ctrl+Left...) and the keypad keys (ka2, kpZRO...). Empty for other names,
// and for the Shift-only forms, which the PC keyboard does not tell apart.
std::optional<Key> MapNamedKey(std::string_view name);

// An escape sequence that some terminals send but their terminfo entry may
// not name, and the key code it is to be read as.
struct EscapeSequence {
  std::string_view sequence;
  int keyCode;
};

// Home and End in every form, the Linux console's F1-F5, the VT100 cursor and
// function keys, the application keypad, and the cursor and editing keys with
// Shift, Alt or Ctrl as xterm spells them. Bound only where the terminal's
// entry leaves the sequence free.
std::span<const EscapeSequence> ExtraEscapeSequences();

}  // namespace ft757::platform::posix
