#pragma once
// The text page as the Windows console's character cells: each cell's glyph
// in UTF-16 and its attribute byte as the console's attribute word, and how
// wine is to be handed a row of them.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/text_page.h"

namespace ft757::platform::win32 {

struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 0x07;
  bool operator==(const ConsoleCell&) const = default;
};

// Every glyph of code page 437 is in the Basic Multilingual Plane, so one
// UTF-16 unit each; the attribute byte is the console's colour bits as they stand.
ConsoleCell ConsoleCellOf(Cell cell);

// One WriteConsoleOutputW call for part of a row of cells: `count` cells
// from `offset`. With `bridged`, the first of them is written alone in
// `bridgeAttr` just before, so that wine's terminal output comes to it from
// a colour it draws right.
struct CellWrite {
  int offset;
  int count;
  bool bridged = false;
  std::uint16_t bridgeAttr = 0;
  bool operator==(const CellWrite&) const = default;
};

// How to write a row of cells. On Windows one call. Wine, drawing the console
// on a Unix terminal, turns colour changes into escape sequences and gets two
// wrong: a change to light grey text resets the background too, which it
// then sets again only if it differs from the cell before; and light grey on
// black after light grey on another background keeps that background. For
// wine the row is split before each such change and the cell there bridged.
std::vector<CellWrite> PlanRowWrites(std::span<const Cell> cells, bool wineTerminal);

}  // namespace ft757::platform::win32
