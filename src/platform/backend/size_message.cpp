#include "platform/backend/size_message.h"

#include <algorithm>

namespace ft757::platform::backend {

namespace {

// Code page 437, like every text on the page: \x94 is ö, \xE1 is ß. The
// sizes go where the "{}" stand: what is needed, then what there is.
constexpr Wording kLines[] = {
    {"Das Terminal ist zu klein:", "The terminal is too small:"},
    {"{} Zeichen n\x94tig, jetzt {}.", "{} characters needed, now {}"},
    {"Bitte das Fenster vergr\x94\xE1" "ern.", "Please make the window larger."},
};

}  // namespace

std::vector<PlacedLine> SizeMessage(int neededColumns, int neededRows, int columns, int rows, Language language) {
  const std::string size = std::to_string(neededColumns) + " x " + std::to_string(neededRows);
  const std::string now = std::to_string(columns) + " x " + std::to_string(rows);
  std::vector<std::string> lines;
  for (const Wording& line : kLines) lines.push_back(FillIn(In(line, language), {size, now}));
  const int count = static_cast<int>(lines.size());
  const int top = rows > count ? (rows - count) / 2 : 0;
  std::vector<PlacedLine> placed;
  for (int i = 0; i < count && top + i < rows; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const int width = std::min(static_cast<int>(line.size()), columns);
    placed.push_back({top + i, (columns - width) / 2, line.substr(0, static_cast<std::size_t>(width))});
  }
  return placed;
}

}  // namespace ft757::platform::backend
