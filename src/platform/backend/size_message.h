#pragma once
// The message shown instead of the page while the terminal or console window
// is smaller than it: what is needed, what there is, what to do.

#include <string>
#include <vector>

#include "platform/language.h"

namespace ft757::platform::backend {

// One line of the message and where it goes (0-based), centred on the
// screen there is and cut to its width.
struct PlacedLine {
  int row;
  int col;
  std::string text;  // code page 437
};

std::vector<PlacedLine> SizeMessage(int neededColumns, int neededRows, int columns, int rows, Language language);

}  // namespace ft757::platform::backend
