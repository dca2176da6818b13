/*
 * Places text and attributes directly into page cells. The centring and title functions only work
 * out a position, from given columns or the current window, and leave the writing to PutText.
 */
#include "windows/text_ops.h"

namespace ft757::windows {

void PutText(Video& video, int row, int col, std::string_view text, int attr) {
  if (text.empty()) return;
  platform::TextPage& page = video.page;
  int index = page.IndexOf(row, col);
  page.WaitRetrace();
  // No clipping at the end of a row: a longer text runs on into the next.
  for (unsigned char ch : text) page.Write(index++, platform::MakeCell(ch, static_cast<std::uint8_t>(attr)));
}

// Each cell is read back and rewritten with its own character, so only the colours change.
void PaintAttr(Video& video, int row, int col, int rowCount, int colCount, int attr) {
  platform::TextPage& page = video.page;
  for (int r = 0; r < rowCount; ++r) {
    int index = page.IndexOf(row + r, col);
    page.WaitRetrace();
    for (int c = 0; c < colCount; ++c, ++index) {
      page.Write(index, platform::MakeCell(platform::CellChar(page.Read(index)), static_cast<std::uint8_t>(attr)));
    }
  }
}

void CentreText(Video& video, int row, int left, int limit, std::string_view text, int attr) {
  const int length = static_cast<int>(text.size());
  // The halves are rounded down separately: five characters in columns 0 to 9 start at 5 - 2 = 3,
  // leaving three blanks before and two after.
  PutText(video, row, left + (limit - left) / 2 - length / 2, text, attr);
}

void CentreInWindow(Video& video, int rowOffset, std::string_view text) {
  const TextWindow& w = CurrentWindow(video);
  CentreText(video, w.top + rowOffset, w.left, w.left + w.width, text, w.textAttr);
}

void WindowTitle(Video& video, int placement, int attr, std::string_view text) {
  const TextWindow& w = CurrentWindow(video);
  const int length = static_cast<int>(text.size());
  // Placements up to 3 use the top row, higher ones the bottom row; 2 and 5 are centred, 3 and 6
  // end two columns short of the right edge.
  const int row = placement <= 3 ? w.top : w.top + w.height - 1;
  int col = w.left + 2;
  if (placement == 2 || placement == 5) col = w.left + w.width / 2 - length / 2;
  if (placement == 3 || placement == 6) col = w.left + w.width - length - 2;
  PutText(video, row, col, text, attr);
}

}  // namespace ft757::windows
