#pragma once
// The console of the old PC, on the same text page: a text cursor, a text colour
// for ordinary output, clearing, and writing a string at the cursor.

#include <cstdint>
#include <string_view>

#include "platform/text_page.h"

namespace ft757::platform {

class Console {
 public:
  explicit Console(TextPage& page) : page_(page) {}

  // Blanks in the text colour; the cursor goes to row 1, column 1.
  void Clear();

  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  void SetCursor(int row, int col) { row_ = row; col_ = col; }

  // Foreground 0-31 (16-31 blinking), background 0-15 (low three bits used).
  void SetTextColour(int foreground, int background);
  std::uint8_t TextAttr() const { return attr_; }

  std::uint8_t AttrUnderCursor() const;

  // Writes the bytes at the cursor in the text colour without a line break; the
  // cursor moves on behind them. Cells past the end of the page are dropped.
  void Write(std::string_view text);

  // The terminal cursor is shown only while a line is being typed.
  bool CursorVisible() const { return cursorVisible_; }
  void ShowCursor(bool visible) { cursorVisible_ = visible; }

  TextPage& Page() { return page_; }

 private:
  TextPage& page_;
  int row_ = 1;
  int col_ = 1;
  std::uint8_t attr_ = 0x07;
  bool cursorVisible_ = false;
};

}  // namespace ft757::platform
