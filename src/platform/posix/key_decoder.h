#pragma once
// The keys in what the terminal has sent so far: each report of ncurses'
// read mapped to its PC key, and an Escape followed at once by another key
// read as Alt with that key, as terminals send Alt+F (ESC f) and Alt+Up
// (ESC ESC [ A). Pure, so it is checked without a terminal.

#include <span>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace ft757::platform::posix {

// One report of ncurses' wide-character read.
struct TerminalReport {
  bool keyCode = false;  // KEY_CODE_YES: `code` is a key code, else a character
  int code = 0;
  // The terminal entry's name for a key code past ncurses' own (kUP3...).
  std::string name{};
};

// The PC keys for reports that came one after the other without a wait, so
// that an Escape with a report after it came within the escape delay. Only
// a lone Escape, or one followed by another Escape, is the Escape key; the
// Alt keys are extended keys (see WithAlt), never characters.
std::vector<Key> DecodeTerminalInput(std::span<const TerminalReport> reports);

}  // namespace ft757::platform::posix
