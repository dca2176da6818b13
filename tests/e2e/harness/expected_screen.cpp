/*
 * Builds an expected screen in memory and compares it with what a tmux pane really shows. The
 * drawing functions write characters and attributes into an ExpectedScreen, later strokes over
 * earlier ones, so they must run in the order in which things overlap. RowsAre and ShowsSpots turn
 * differences into readable failures, and ScreenIs is RowsAre over the full height. Eventually
 * repeats such a check on fresh captures until it passes or time runs out, while PortReceived does
 * the same kind of waiting for bytes on the serial side.
 */
#include "expected_screen.h"

#include <cstdio>
#include <thread>

namespace ft757::e2e {
namespace {

// The const At() returns a reference, so the blank cell it gives for places off the screen has to
// outlive the call.
const ExpectedCell kOutside{};

// Length of a character from its first byte: 0xE2 masked with 0xF0 is 0xE0, so a frame character
// such as "╔" takes 3. ASCII and stray continuation bytes count as 1, which keeps Utf8Characters
// moving forward.
int Utf8Length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

std::string AttrText(int attr) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(attr));
  return text;
}

}  // namespace

// Rows and columns count from 1: at width 80, row 2 column 1 is index 80. The caller must stay on
// the screen here; only the const overload answers for places outside it.
ExpectedCell& ExpectedScreen::At(int row, int col) {
  return cells[static_cast<std::size_t>((row - 1) * width + (col - 1))];
}

const ExpectedCell& ExpectedScreen::At(int row, int col) const {
  if (row < 1 || row > height || col < 1 || col > width) return kOutside;
  return cells[static_cast<std::size_t>((row - 1) * width + (col - 1))];
}

std::vector<std::string> Utf8Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = static_cast<std::size_t>(Utf8Length(static_cast<unsigned char>(text[i])));
    // A character cut off at the end of the text comes out shorter, since substr stops at the end;
    // i then passes the size and the loop ends.
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

void Put(ExpectedScreen& screen, int row, int col, std::string_view text, int attr) {
  for (const std::string& ch : Utf8Characters(text)) {
    ExpectedCell& cell = screen.At(row, col++);
    cell.ch = ch;
    cell.attr = attr;
  }
}

void Paint(ExpectedScreen& screen, int row, int col, int count, int attr) {
  for (int i = 0; i < count; ++i) screen.At(row, col + i).attr = attr;
}

void DrawWindow(ExpectedScreen& screen, const WindowLook& look) {
  const std::vector<std::string> style = Utf8Characters(look.style);
  const int bottom = look.top + look.height - 1;
  const int right = look.left + look.width - 1;
  for (int row = look.top; row <= bottom; ++row) {
    for (int col = look.left; col <= right; ++col) {
      ExpectedCell& cell = screen.At(row, col);
      const bool topEdge = row == look.top;
      const bool bottomEdge = row == bottom;
      const bool side = col == look.left || col == right;
      if ((topEdge || bottomEdge) && side) {
        // Picks the corner by adding 2 for the bottom and 1 for the right, so bottom-right is
        // style[3]. `style` must hold all six characters.
        cell.ch = style[(bottomEdge ? 2 : 0) + (col == right ? 1 : 0)];
      } else if (topEdge || bottomEdge) {
        cell.ch = style[5];
      } else if (side) {
        cell.ch = style[4];
      } else {
        // The inside is cleared to blanks as well as coloured, so whatever was drawn there before
        // is gone.
        cell = {" ", look.textAttr};
        continue;
      }
      cell.attr = look.frameAttr;
    }
  }
  if (!look.shadow) return;
  // With top 5, left 10, height 4 and width 20, this darkens columns 8 and 9 of rows 6 to 9. The
  // next call adds columns 10 to 27 of row 9, which makes the lower strip 20 wide, like the
  // window.
  for (int row = look.top + 1; row <= bottom + 1; ++row) Paint(screen, row, look.left - 2, 2, look.shadowAttr);
  Paint(screen, bottom + 1, look.left, look.width - 2, look.shadowAttr);
}

::testing::AssertionResult RowsAre(const ScreenGrid& got, const ExpectedScreen& want, int firstRow, int lastRow) {
  std::string wrong;
  int count = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 1; col <= want.width; ++col) {
      const ExpectedCell& w = want.At(row, col);
      const Cell& g = got.At(row, col);
      if (g.ch == w.ch && PcAttr(g) == w.attr) continue;
      // Every difference is counted, but only the first 12 are spelled out, to keep the message
      // short when a whole screen is off.
      if (++count <= 12) {
        wrong += "row " + std::to_string(row) + " col " + std::to_string(col) + ": want '" + w.ch + "' " +
                 AttrText(w.attr) + ", got " + Describe(g) + "\n";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  std::string expectedText;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 1; col <= want.width; ++col) expectedText += want.At(row, col).ch;
    expectedText += "\n";
  }
  return ::testing::AssertionFailure() << count << " cells differ:\n"
                                       << wrong << "pane:\n"
                                       << got.Text() << "expected rows " << firstRow << "-" << lastRow << ":\n"
                                       << expectedText;
}

::testing::AssertionResult ShowsSpots(const ScreenGrid& got, const std::vector<Spot>& spots) {
  std::string wrong;
  for (const Spot& spot : spots) {
    int col = spot.col;
    for (const std::string& ch : Utf8Characters(spot.text)) {
      const Cell& cell = got.At(spot.row, col);
      if (cell.ch != ch || PcAttr(cell) != spot.attr) {
        wrong += "'" + spot.text + "' at row " + std::to_string(spot.row) + " col " + std::to_string(spot.col) +
                 " in " + AttrText(spot.attr) + ": col " + std::to_string(col) + " shows " + Describe(cell) + "\n";
        // One wrong cell is enough for a spot; going on would repeat the same text for each later
        // column.
        break;
      }
      ++col;
    }
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << "pane:\n" << got.Text();
}

::testing::AssertionResult ScreenIs(const ScreenGrid& got, const ExpectedScreen& want) {
  return RowsAre(got, want, 1, want.height);
}

::testing::AssertionResult Eventually(TmuxSession& session,
                                      const std::function<::testing::AssertionResult(const ScreenGrid&)>& check,
                                      std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    ::testing::AssertionResult result = check(session.CaptureScreen());
    // The deadline is looked at only after a check, so even a zero timeout gets one look at the
    // pane.
    if (result || std::chrono::steady_clock::now() >= deadline) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

::testing::AssertionResult EventuallyShows(TmuxSession& session, const ExpectedScreen& want,
                                           std::chrono::milliseconds timeout) {
  return Eventually(session, [&](const ScreenGrid& screen) { return ScreenIs(screen, want); }, timeout);
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(byte));
    if (!text.empty()) text += ' ';
    text += hex;
  }
  return text;
}

::testing::AssertionResult PortReceived(TmuxSession& session, const std::vector<std::uint8_t>& want,
                                        std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Waits for the number of bytes, not their values. Wrong bytes therefore end the wait early and
  // fail below, as do surplus ones that are already there; an empty `want` does not wait at all.
  while (session.PortBytes().size() < want.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::vector<std::uint8_t>& got = session.PortBytes();
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "on the line:\n  " << HexBytes(got) << "\nwanted:\n  " << HexBytes(want);
}

}  // namespace ft757::e2e
