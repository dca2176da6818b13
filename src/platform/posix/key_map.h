#pragma once
// From what the terminal reports to the keys of the PC keyboard. Pure tables,
// so the mapping is checked without a terminal.

#include <optional>
#include <span>
#include <string_view>

#include "platform/keyboard.h"

namespace ft757 {

// The PC key for one report of ncurses' wide-character read: a key code when
// `keyCode` is set (KEY_CODE_YES), else a character (a Unicode code point).
// Empty when the PC keyboard has no such key.
std::optional<Key> MapTerminalInput(bool keyCode, int code);

// An escape sequence that some terminals send but their terminfo entry may
// not name, and the key code it is to be read as.
struct EscapeSequence {
  std::string_view sequence;
  int keyCode;
};

// Home and End in every form, the Linux console's F1-F5, the VT100 cursor and
// function keys, and the application keypad. Bound only where the terminal's
// entry leaves the sequence free.
std::span<const EscapeSequence> ExtraEscapeSequences();

}  // namespace ft757
