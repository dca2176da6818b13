#pragma once
// Writing text into the page: never moves the cursor, never changes the text colour.
// Texts are code page 437 bytes; every byte is shown as its glyph.

#include <string_view>

#include "windows/video.h"

namespace ft757::windows {

void PutText(Video& video, int row, int col, std::string_view text, int attr);
void PaintAttr(Video& video, int row, int col, int rowCount, int colCount, int attr);
void CentreText(Video& video, int row, int left, int limit, std::string_view text, int attr);
void CentreInWindow(Video& video, int rowOffset, std::string_view text);
void WindowTitle(Video& video, int placement, int attr, std::string_view text);

}  // namespace ft757::windows
