/*
 * Lays out the notice for a device too small for the page, centred both ways and cut to what fits.
 */
#include "platform/backend/size_message.h"

#include <algorithm>

namespace ft757 {

std::vector<PlacedLine> SizeMessage(int neededColumns, int neededRows, int columns, int rows) {
  const std::string size = std::to_string(neededColumns) + " x " + std::to_string(neededRows);
  const std::string now = std::to_string(columns) + " x " + std::to_string(rows);
  // Code page 437, like every text on the page: \x94 is ö, \xE1 is ß.
  const std::string lines[] = {
      "Das Terminal ist zu klein:",
      size + " Zeichen n\x94tig, jetzt " + now + ".",
      "Bitte das Fenster vergr\x94\xE1" "ern.",
  };
  const int count = static_cast<int>(std::size(lines));
  // With 11 rows the three lines start at row 4; with 2 rows they start at 0 and the third is
  // dropped.
  const int top = rows > count ? (rows - count) / 2 : 0;
  std::vector<PlacedLine> placed;
  for (int i = 0; i < count && top + i < rows; ++i) {
    const std::string& line = lines[i];
    // The first line has 26 characters: 60 columns put it at column 17, 20 columns cut it to 20 at
    // column 0.
    const int width = std::min(static_cast<int>(line.size()), columns);
    placed.push_back({top + i, (columns - width) / 2, line.substr(0, static_cast<std::size_t>(width))});
  }
  return placed;
}

}  // namespace ft757
