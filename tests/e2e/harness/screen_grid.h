#pragma once
// What a tmux pane shows, cell by cell: the character and its colours, read
// from `capture-pane -e -p` output.

#include <string>
#include <string_view>
#include <vector>

namespace ft757::e2e {

constexpr int kDefaultColour = -1;  // the terminal's own foreground or background
constexpr int kOtherColour = -2;    // a direct RGB colour, outside any palette

struct Cell {
  std::string ch = " ";  // one UTF-8 character
  int fg = kDefaultColour;  // palette index 0-255
  int bg = kDefaultColour;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

struct ScreenGrid {
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  // row by row

  // Rows and columns count from 1; outside the grid gives a blank cell.
  const Cell& At(int row, int col) const;
  // The characters of one row, trailing blanks included.
  std::string RowText(int row) const;
  // The whole grid as text, one line per row, for failure messages.
  std::string Text() const;
};

// Lays the capture onto a grid of the pane's size. The SGR state runs on from
// line to line, as tmux writes it only where it changes.
ScreenGrid ParseCapture(std::string_view capture, int width, int height);

// The PC text-mode attribute byte that the cell shows (foreground + 16 x
// background, + 128 for blink), the terminal's default colours read as light
// grey on black; -1 when a colour is none of the sixteen.
int PcAttr(const Cell& cell);

// The cell for failure messages: its character, colours and flags.
std::string Describe(const Cell& cell);

}  // namespace ft757::e2e
