#pragma once
// The status line on row 23: what the radio was last sent, in three fields
// at fixed columns. It tells only what went out, so a block that did not go
// out puts it back as it was.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_page.h"

namespace ft757::cat {

struct Station;

// The texts of the status line for one block; empty fields stay as they are,
// an empty frequency shows the last one again.
struct StatusTexts {
  std::string frequency;  // the dialog's text for the frequency sent; empty for any other block
  std::string_view mode;
  std::string_view vfo;
  // -1: in the console's colour, the cursor left after the texts (a command
  // from the menus); else in this colour, with the user's cursor and colour
  // put back afterwards (a client's command, whatever is open meanwhile).
  int attr = -1;
};

// What a block that did not go out must put back.
struct StatusBefore {
  std::vector<platform::Cell> cells;  // row 23
  std::string lastFrequencyText;
  int cursorRow = 0;
  int cursorCol = 0;
};

StatusBefore SaveStatus(const Station& station);
void WriteStatusLine(Station& station, const StatusTexts& texts);
void RestoreStatus(Station& station, const StatusBefore& before);

}  // namespace ft757::cat
