/*
 * Turns a cursor and a text colour into cell writes on the page. The cursor counts from 1, cell
 * indexes from 0.
 */
#include "platform/console.h"

namespace ft757::platform {

void Console::Clear() {
  for (int i = 0; i < page_.CellCount(); ++i) page_.Write(i, MakeCell(' ', attr_));
  row_ = 1;
  col_ = 1;
}

void Console::SetTextColour(int foreground, int background) {
  // Bit 4 of the colour moves to bit 7: foreground 20 on background 1 gives 0x94.
  const int blink = (foreground & 16) ? 0x80 : 0;
  attr_ = static_cast<std::uint8_t>((foreground & 15) | ((background & 7) << 4) | blink);
}

std::uint8_t Console::AttrUnderCursor() const {
  return CellAttr(page_.At(row_, col_));
}

void Console::Write(std::string_view text) {
  int index = page_.IndexOf(row_, col_);
  for (unsigned char ch : text) page_.Write(index++, MakeCell(ch, attr_));
  const int columns = page_.ColumnCountByte();
  // On 80 columns, index 80 becomes row 2, column 1.
  row_ = index / columns + 1;
  col_ = index % columns + 1;
}

}  // namespace ft757::platform
