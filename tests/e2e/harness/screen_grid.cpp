/*
 * Turns a captured pane, text mixed with escape sequences, into a grid of cells and converts their
 * colours to PC attribute bytes. ParseCapture walks the bytes once with a pen that colour
 * sequences change and each character copies into its cell. Palette indexes stay in the terminal's
 * order inside Cell; only PcAttr maps them to the PC's. Row and column are 1-based in At and
 * RowText but 0-based while parsing.
 */
#include "screen_grid.h"

#include <cstdio>

namespace ft757::e2e {
namespace {

const Cell kBlank{};

// Palette order red-green-blue against the PC's blue-green-red.
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A byte that cannot lead a sequence, such as 0x80, counts as one, so the parser still moves
// forward.
int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Empty fields count as 0: "1;;31" gives 1, 0, 31, and an empty text gives a single 0, which makes
// a bare ESC[m a reset.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  numbers.push_back(any ? value : 0);
  return numbers;
}

// An extended colour after 38 or 48: "5;n" or "2;r;g;b". Moves `i` past it.
int ExtendedColour(const std::vector<int>& p, std::size_t& i) {
  if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
    // Stops on the last number used, as the caller's loop steps once more: for 38;5;12 with i at
    // 0, i becomes 2 and 12 is returned.
    i += 2;
    return p[i];
  }
  if (i + 1 < p.size() && p[i + 1] == 2) {
    i += 4;
    return kOtherColour;
  }
  return kDefaultColour;
}

void ApplySgr(const std::vector<int>& p, Cell& pen) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) {
      pen = Cell{};
    } else if (n == 1) {
      pen.bold = true;
    } else if (n == 4) {
      pen.underline = true;
    } else if (n == 5 || n == 6) {
      pen.blink = true;
    } else if (n == 7) {
      pen.reverse = true;
    } else if (n == 22) {
      pen.bold = false;
    } else if (n == 24) {
      pen.underline = false;
    } else if (n == 25) {
      pen.blink = false;
    } else if (n == 27) {
      pen.reverse = false;
    } else if (n >= 30 && n <= 37) {
      pen.fg = n - 30;
    } else if (n == 38) {
      pen.fg = ExtendedColour(p, i);
    } else if (n == 39) {
      pen.fg = kDefaultColour;
    } else if (n >= 40 && n <= 47) {
      pen.bg = n - 40;
    } else if (n == 48) {
      pen.bg = ExtendedColour(p, i);
    } else if (n == 49) {
      pen.bg = kDefaultColour;
    } else if (n >= 90 && n <= 97) {
      // The bright range continues the palette at 8: 91 becomes 9.
      pen.fg = n - 90 + 8;
    } else if (n >= 100 && n <= 107) {
      pen.bg = n - 100 + 8;
    }
  }
}

// What the VT100 line-drawing set shows for a character, which tmux marks
// by shifting out (SO) to it and back in (SI); the character itself where
// the set has nothing else.
std::string LineDrawingGlyph(std::string_view ch) {
  static constexpr std::string_view kSet = "`afgjklmnopqrstuvwxyz{|}~";
  static constexpr std::string_view kGlyphs[] = {"◆", "▒", "°", "±", "┘", "┐", "┌", "└", "┼", "⎺", "⎻", "─",
                                                 "⎼", "⎽", "├", "┤", "┴", "┬", "│", "≤", "≥", "π", "≠", "£", "·"};
  // Both tables share one index, so they must keep the same length and order: 'q' is at 11 in each
  // and gives "─".
  const std::size_t at = ch.size() == 1 ? kSet.find(ch[0]) : std::string_view::npos;
  return std::string(at == std::string_view::npos ? ch : kGlyphs[at]);
}

// A palette index as a PC colour 0-15, or -1.
int PcColour(int index, int whenDefault) {
  if (index == kDefaultColour) return whenDefault;
  if (index >= 0 && index < 8) return kAnsiToPc[index];
  // The bright half uses the same swap: 9, bright red, gives 4 + 8 = 12.
  if (index >= 8 && index < 16) return kAnsiToPc[index - 8] + 8;
  return -1;
}

}  // namespace

const Cell& ScreenGrid::At(int row, int col) const {
  if (row < 1 || row > height || col < 1 || col > width) return kBlank;
  return cells[static_cast<std::size_t>((row - 1) * width + (col - 1))];
}

std::string ScreenGrid::RowText(int row) const {
  std::string text;
  for (int col = 1; col <= width; ++col) text += At(row, col).ch;
  return text;
}

std::string ScreenGrid::Text() const {
  std::string text;
  for (int row = 1; row <= height; ++row) text += RowText(row) + "\n";
  return text;
}

ScreenGrid ParseCapture(std::string_view capture, int width, int height) {
  ScreenGrid grid{width, height, std::vector<Cell>(static_cast<std::size_t>(width * height))};
  Cell pen;
  bool lineDrawing = false;  // like the colours, runs on from line to line
  int row = 0;
  int col = 0;
  std::size_t i = 0;
  while (i < capture.size()) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        ApplySgr(Parameters(capture.substr(i + 2, end - (i + 2))), pen);
      }
      // Sequences other than colours are dropped whole; an unfinished one puts i past the end and
      // stops the parse.
      i = end + 1;
      continue;
    }
    if (c == 0x0E || c == 0x0F) {
      lineDrawing = c == 0x0E;
      ++i;
      continue;
    }
    if (c == '\n') {
      ++row;
      col = 0;
      ++i;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(Utf8Length(c));
    if (row < height && col < width) {
      Cell& cell = grid.cells[static_cast<std::size_t>(row * width + col)];
      // The pen brings its own ch along, so the character is set after this copy.
      cell = pen;
      cell.ch = std::string(capture.substr(i, length));
      if (lineDrawing) cell.ch = LineDrawingGlyph(cell.ch);
    }
    // Counts even when the character fell outside the grid, so an overlong row does not wrap into
    // the next.
    ++col;
    i += length;
  }
  return grid;
}

int PcAttr(const Cell& cell) {
  const int fgIndex = cell.reverse ? cell.bg : cell.fg;
  const int bgIndex = cell.reverse ? cell.fg : cell.bg;
  // Defaults follow their role before the swap: a default cell gives 7 on 0, 0x07, and a reversed
  // one 0 on 7, 0x70.
  int fg = PcColour(fgIndex, cell.reverse ? 0 : 7);
  const int bg = PcColour(bgIndex, cell.reverse ? 7 : 0);
  if (fg < 0 || bg < 0) return -1;
  // Bold is how an eight-colour terminal shows the bright foregrounds.
  if (cell.bold) fg |= 8;
  // Yellow 3 on blue 4 maps to 6 on 1; bold makes the 6 a 14, so the result is 14 + 16 = 30, 0x1E.
  return fg + 16 * bg + (cell.blink ? 128 : 0);
}

std::string Describe(const Cell& cell) {
  char text[96];
  std::snprintf(text, sizeof text, "'%s' fg %d bg %d%s%s%s, PC attribute ", cell.ch.c_str(),
                cell.fg, cell.bg, cell.bold ? " bold" : "", cell.blink ? " blink" : "",
                cell.reverse ? " reverse" : "");
  const int attr = PcAttr(cell);
  if (attr < 0) return std::string(text) + "none";
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(attr));
  return text + std::string(hex);
}

}  // namespace ft757::e2e
