/*
 * Reads one line from the keyboard with echo. ReadLine passes each key through EditLine, which
 * returns the changed line, and redraws the whole field with EchoLine until the line is marked
 * finished. The text lives only in the LineInput handed from step to step.
 */
#include "cat/line_editor.h"

#include <algorithm>
#include <utility>

#include "protocol/command_words.h"

namespace ft757::cat {

// A word of --send is refused where the dialog would stop taking keys.
static_assert(protocol::kLongestWord == static_cast<std::size_t>(kMaxLineLength));

LineInput EditLine(LineInput line, platform::Key key) {
  if (line.finished) return line;
  // Extended keys leave here, whichever they are, so their character is never taken for text.
  if (key.Extended()) {
    if (key.scanCode == platform::keys::kLeft && !line.text.empty()) line.text.pop_back();
    return line;
  }
  switch (key.character) {
    case platform::keys::kBackspace:
      if (!line.text.empty()) line.text.pop_back();
      return line;
    case platform::keys::kEscape:
      line.text.clear();
      return line;
    case platform::keys::kReturn:
      line.finished = true;
      return line;
    default:
      break;
  }
  // Control characters (and DEL) are not part of a line.
  if (key.character < 0x20 || key.character == 0x7F) return line;
  if (static_cast<int>(line.text.size()) < kMaxLineLength) line.text.push_back(static_cast<char>(key.character));
  return line;
}

void EchoLine(platform::Console& console, const LineField& field, const LineInput& line) {
  // One cell stays free for the cursor: of 40 characters in a field 36 wide at column 39, the last
  // 35 are shown and the cursor stands in column 74.
  const std::size_t room = static_cast<std::size_t>(std::max(field.width - 1, 0));
  const std::size_t shown = std::min(line.text.size(), room);
  std::string cells = line.text.substr(line.text.size() - shown);
  // Padding to the full width wipes what a deletion left behind.
  cells.resize(static_cast<std::size_t>(field.width), ' ');
  console.SetCursor(field.row, field.col);
  console.Write(cells);
  console.SetCursor(field.row, field.col + static_cast<int>(shown));
}

std::string ReadLine(platform::Machine& machine, const LineField& field) {
  platform::Console& console = machine.console;
  platform::Keyboard& keyboard = machine.keyboard;
  LineInput line;
  console.ShowCursor(true);
  EchoLine(console, field, line);
  while (!line.finished) {
    // Keys already typed are taken without waiting.
    if (!keyboard.KeyWaiting()) machine.wait.ForKey();
    line = EditLine(std::move(line), keyboard.ReadKey());
    EchoLine(console, field, line);
  }
  console.ShowCursor(false);
  return line.text;
}

}  // namespace ft757::cat
