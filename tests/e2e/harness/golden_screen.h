#pragma once
// Screens kept as files in tests/e2e/screens, so that each one can be seen
// in the repository and a change to one shows in the diff: NAME.chars holds
// the characters (UTF-8, a line per row, the blanks at the end of a line
// and the blank rows at the end left out), NAME.attrs the PC attribute of every cell as two hex digits, a line
// per row. With FT757_WRITE_SCREENS=1 in the environment the tests write
// the files from what the program shows instead of comparing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "expected_screen.h"
#include "screen_grid.h"
#include "tmux_session.h"

namespace ft757::e2e {

// Whether the tests are to write the files rather than compare with them.
bool WritingGoldenScreens();

// The file's screen; throws std::runtime_error, naming the file and line,
// when it is missing or malformed.
ExpectedScreen ReadGoldenScreen(const std::string& name);
// The pane into NAME.chars and NAME.attrs; throws when a cell shows a
// colour outside the sixteen.
void WriteGoldenScreen(const std::string& name, const ScreenGrid& shown);
// The pane as NAME.chars and NAME.attrs would hold it.
std::string GoldenChars(const ScreenGrid& shown);
std::string GoldenAttrs(const ScreenGrid& shown);

// Polls the pane until it shows the screen of the files, cell by cell; on a
// mismatch, the cells that differ (row, column, expected and found). When
// writing, it waits until `ready` holds and the pane has stopped changing,
// then writes the files.
::testing::AssertionResult EventuallyShowsGolden(TmuxSession& session, const std::string& name,
                                                 const std::function<bool(const ScreenGrid&)>& ready,
                                                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace ft757::e2e
