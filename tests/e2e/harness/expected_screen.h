#pragma once
// The screen a test expects, cell by cell (character and PC attribute), built
// up with the same few strokes the program paints with, and compared with a
// captured pane as a whole so that a stray cell anywhere shows up.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_grid.h"
#include "tmux_session.h"

namespace ft757::e2e {

struct ExpectedCell {
  std::string ch = " ";  // one UTF-8 character
  int attr = 0x07;
};

struct ExpectedScreen {
  int width = TmuxSession::kWidth;
  int height = TmuxSession::kHeight;
  // Row by row; a fresh screen is blank light grey on black.
  std::vector<ExpectedCell> cells =
      std::vector<ExpectedCell>(static_cast<std::size_t>(TmuxSession::kWidth * TmuxSession::kHeight));

  ExpectedCell& At(int row, int col);
  const ExpectedCell& At(int row, int col) const;
};

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Utf8Characters(std::string_view text);

// The text's characters into consecutive cells of one row, all in `attr`.
void Put(ExpectedScreen& screen, int row, int col, std::string_view text, int attr);
// New attribute for `count` cells of one row; the characters stay.
void Paint(ExpectedScreen& screen, int row, int col, int count, int attr);

// A framed window as the window layer draws it. `style` holds the six frame
// characters: top-left, top-right, bottom-left, bottom-right, vertical,
// horizontal. With `shadow` the cells one row down and two columns to the
// left take `shadowAttr` and keep their characters.
struct WindowLook {
  int top, left, height, width;
  int textAttr, frameAttr;
  std::string_view style;
  int shadowAttr;
  bool shadow;
};
inline constexpr std::string_view kDoubleLine = "╔╗╚╝║═";
inline constexpr std::string_view kHangingDoubleLine = "╦╦╚╝║═";
void DrawWindow(ExpectedScreen& screen, const WindowLook& look);

// One run of text at a fixed place, in one attribute: a spot check of the
// layout that does not go through the strokes above.
struct Spot {
  int row, col;
  std::string text;
  int attr;
};
::testing::AssertionResult ShowsSpots(const ScreenGrid& got, const std::vector<Spot>& spots);

// Every cell of the pane against the expectation; lists the first cells that
// differ and the whole pane.
::testing::AssertionResult ScreenIs(const ScreenGrid& got, const ExpectedScreen& want);
// The same for rows `firstRow` to `lastRow` only.
::testing::AssertionResult RowsAre(const ScreenGrid& got, const ExpectedScreen& want, int firstRow, int lastRow);

// Polls the pane until `check` holds; the last failure after `timeout`.
::testing::AssertionResult Eventually(TmuxSession& session,
                                      const std::function<::testing::AssertionResult(const ScreenGrid&)>& check,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Polls the pane until it shows exactly `want`.
::testing::AssertionResult EventuallyShows(TmuxSession& session, const ExpectedScreen& want,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(5));

// "00 50 42 01 0A 0D"
std::string HexBytes(const std::vector<std::uint8_t>& bytes);
// Waits until as many bytes as `want` holds have arrived on the session's
// port, then compares them all, byte for byte.
::testing::AssertionResult PortReceived(TmuxSession& session, const std::vector<std::uint8_t>& want,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace ft757::e2e
