#pragma once
// The line input of the frequency dialog: a record of what has been typed and
// a pure step per key, so that anything can drive it; plus the echo of the
// line in a field of fixed width and the loop that reads one line.

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace ft757::cat {

inline constexpr int kMaxLineLength = 255;

struct LineInput {
  std::string text;
  bool finished = false;  // Return was pressed
};

// Backspace and Left remove the last character, Escape every character,
// Return finishes; a printable character is added while there is room. Other
// control characters and other extended keys change nothing, as does every key
// after Return.
LineInput EditLine(LineInput line, platform::Key key);

// Where the echo goes: a field of `width` cells from (row, col).
struct LineField {
  int row = 0;
  int col = 0;
  int width = 0;
};

// Writes the line into the field in the console's text colour, blanks after it,
// and puts the cursor behind its last visible character. A line that does not
// leave room for the cursor shows only its last width - 1 characters.
void EchoLine(platform::Console& console, const LineField& field, const LineInput& line);

// Reads one line with echo in the field, the terminal cursor shown meanwhile.
std::string ReadLine(platform::Machine& machine, const LineField& field);

}  // namespace ft757::cat
