#pragma once
// What the program's own screens look like, drawn onto an ExpectedScreen from
// the fixed layout: the frame, the menu bar, the hint line, the three lists,
// the big magenta windows and the status line.

#include <string>
#include <string_view>
#include <vector>

#include "expected_screen.h"

namespace ft757::e2e {

// The menu-bar entries, 1-6.
inline constexpr int kInfo = 1, kFrequency = 2, kMode = 3, kVfo = 4, kStep = 5, kQuit = 6;

struct ListLook {
  WindowLook window;
  std::vector<std::string> items;  // empty: a disabled separator
};

// The words of the screens in one language, and the list windows they give.
struct ScreenWords {
  std::vector<std::string> bar;  // the six entries
  std::string hint;
  ListLook modes, vfos, steps;
  std::vector<std::string> info;  // the four lines of the information window
  std::string prompt;             // the key prompt, 53 characters
  std::string frequencyTitle, frequencyAsk;
  std::string noticeTitle, amateurNotice;
};
const ScreenWords& German();
const ScreenWords& English();

// Where entry `entry` starts on row 2, and its text.
int BarColumn(int entry, const ScreenWords& words = German());
std::string_view BarText(int entry, const ScreenWords& words = German());

// Right after start-up: the frame, the bar on `highlighted`, the hint line
// from column 18, rows 22-24 blank.
ExpectedScreen StartScreen(int highlighted = kInfo, const ScreenWords& words = German());
// The bar row redrawn with `highlighted` in black on light grey.
void DrawBar(ExpectedScreen& screen, int highlighted, const ScreenWords& words = German());
// Row 25 as the key prompt leaves it: the hint centred (German: columns
// 21-59), the prompt's blanks in yellow on grey around it.
void DrawCentredHint(ExpectedScreen& screen, const ScreenWords& words = German());

// The German lists.
const ListLook& ModeList();
const ListLook& VfoList();
const ListLook& StepList();
// The list's window with its entries and the bar on entry `highlighted`.
void DrawList(ExpectedScreen& screen, const ListLook& list, int highlighted);
// The row of entry `entry` inside the list, as drawn while it is not marked.
int ListRow(const ListLook& list, int entry);

// The magenta window of rows 8-17 with its title; the lines come after.
void DrawMagentaWindow(ExpectedScreen& screen, std::string_view title);
void DrawInfoWindow(ExpectedScreen& screen, const ScreenWords& words = German());
// The prompt over row 25 while the information window waits.
void DrawKeyPrompt(ExpectedScreen& screen, const ScreenWords& words = German());
void DrawFrequencyDialog(ExpectedScreen& screen, std::string_view typed, const ScreenWords& words = German());
void DrawNotice(ExpectedScreen& screen, std::string_view text, const ScreenWords& words = German());

// What one command writes onto row 23: the frequency field always (the text
// last entered), the mode and VFO fields only where their texts are not empty.
void WriteStatus(ExpectedScreen& screen, std::string_view frequency, std::string_view mode, std::string_view vfo,
                 int attr);

}  // namespace ft757::e2e
