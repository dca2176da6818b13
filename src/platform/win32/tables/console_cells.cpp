#include "platform/win32/tables/console_cells.h"

#include "platform/cp437.h"

namespace ft757::platform::win32 {

ConsoleCell ConsoleCellOf(Cell cell) {
  return {static_cast<char16_t>(Cp437CodePoint(CellChar(cell))), CellAttr(cell)};
}

namespace {

constexpr int Foreground(std::uint8_t attr) { return attr & 0x0F; }
constexpr int Background(std::uint8_t attr) { return attr >> 4; }
constexpr int kLightGrey = 7;

// Whether wine draws `attr` right after drawing `before`.
bool WineDrawsRight(std::uint8_t before, std::uint8_t attr) {
  if (Foreground(attr) != kLightGrey) return true;
  if (Foreground(before) != kLightGrey) return Background(attr) == 0 || Background(attr) != Background(before);
  return attr != 0x07 || Background(before) == 0;
}

// Black on a background next to the cell's: wine draws it right after
// anything, and the cell right after it.
std::uint16_t BridgeFor(std::uint8_t attr) { return static_cast<std::uint16_t>((Background(attr) ^ 1) << 4); }

}  // namespace

std::vector<CellWrite> PlanRowWrites(std::span<const Cell> cells, bool wineTerminal) {
  const int count = static_cast<int>(cells.size());
  if (count == 0) return {};
  if (!wineTerminal) return {{0, count}};
  std::vector<CellWrite> writes;
  // What wine drew last is not known at the start of a call.
  auto start = [&](int at) {
    const std::uint8_t attr = CellAttr(cells[static_cast<std::size_t>(at)]);
    const bool bridged = Foreground(attr) == kLightGrey;
    writes.push_back({at, 1, bridged, bridged ? BridgeFor(attr) : std::uint16_t{0}});
  };
  start(0);
  for (int at = 1; at < count; ++at) {
    if (WineDrawsRight(CellAttr(cells[static_cast<std::size_t>(at - 1)]), CellAttr(cells[static_cast<std::size_t>(at)]))) {
      ++writes.back().count;
    } else {
      start(at);
    }
  }
  return writes;
}

}  // namespace ft757::platform::win32
