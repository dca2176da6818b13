/*
 * Builds the screens a test expects by putting text and colour attributes at fixed rows and
 * columns, both counted from 1. German and English hold the words and list windows; the drawing
 * functions change only their own part of an ExpectedScreen. Later drawing covers earlier drawing,
 * so a test begins with StartScreen and lays lists, dialogs and the status line over it. Centring
 * and bar positions come from character counts, not bytes, as some words contain umlauts.
 */
#include "program_screens.h"

#include <string>

namespace ft757::e2e {
namespace {

// Attribute bytes with the background in the high hex digit and the text colour in the low one:
// 0x70 is black on light grey.
constexpr int kBarText = 0x17;
constexpr int kBarFrame = 0x1F;
constexpr int kHighlight = 0x70;
constexpr int kHotKey = 0x1F;
constexpr int kMagenta = 0x5F;

// The lists hang from row 3, and the height is the entry count plus two frame rows: eight mode
// entries give 10.
WindowLook ListWindow(int left, int height, int width) {
  return {3, left, height, width, kBarText, kBarFrame, kHangingDoubleLine, 0x08, true};
}

// Each half rounds down on its own. "LSB Seitenband Mod." has 19 characters, so in the window at
// column 30, 25 wide, it starts at 30 + 12 - 9 = 33. Trailing blanks count too: the N-CW entry's
// 18 characters also halve to 9 and line up with it.
int TextColumn(const WindowLook& window, std::string_view text) {
  return window.left + window.width / 2 - static_cast<int>(Utf8Characters(text).size()) / 2;
}

// rowOffset counts from the window's top row 8. "CAT für FT-757 GXII" has 19 characters but 20
// bytes: it starts at 42 - 9 = 33, where a byte count would give 32.
void CentreInMagenta(ExpectedScreen& screen, int rowOffset, std::string_view text) {
  Put(screen, 8 + rowOffset, 8 + 68 / 2 - static_cast<int>(Utf8Characters(text).size()) / 2, text, kMagenta);
}

}  // namespace

const ScreenWords& German() {
  static const ScreenWords words{
      {"Info", "Frequenz", "Betriebsart", "VFO A/B", "UP/DOWN", "Quit"},
      "Coursortasten wählen - Return aktiviert",
      {ListWindow(30, 10, 25),
       {"LSB Seitenband Mod.", "USB Seitenband Mod.", "", "W-CW  CW 1000 Hz   ", "N-CW  CW  600 Hz  ", "",
        "AM  Amplituden Mod ", "FM  Frequenz Mod   "}},
      {ListWindow(43, 5, 18), {"A - VFO ", "B - VFO ", "Split A/B "}},
      {ListWindow(57, 6, 16), {"Amateurband  ", "Gesamt       ", "UP           ", "DOWN         "}},
      {"CAT für FT-757 GXII", "Dies Programm dient zur Steuerung eines FT-757 GXII",
       "mit einem PC über die serielle Schnittstelle.", "Geschrieben von R. Varno, Juli 1991"},
      "             Weiter mit einer Taste                  ",
      " Frequenz ",
      "Bitte die Frequenz eingeben:",
      " Speicher ",
      "Frequenzsprünge sind jetzt auf Amateurbänder beschränkt!"};
  return words;
}

// Each list hangs under its bar entry as the German one does (the mode list
// from one column left of "Mode", the VFO list from five left of "VFO A/B",
// the stepping list from four left of "UP/DOWN"); the stepping list is a
// column wider for "Amateur bands".
const ScreenWords& English() {
  static const ScreenWords words{
      {"Info", "Frequency", "Mode", "VFO A/B", "UP/DOWN", "Quit"},
      "Cursor keys select - Return activates",
      {ListWindow(31, 10, 25),
       {"LSB Sideband Mod.  ", "USB Sideband Mod.  ", "", "W-CW  CW 1000 Hz   ", "N-CW  CW  600 Hz  ", "",
        "AM  Amplitude Mod  ", "FM  Frequency Mod  "}},
      {ListWindow(37, 5, 18), {"A - VFO ", "B - VFO ", "Split A/B "}},
      {ListWindow(51, 6, 17), {"Amateur bands", "General      ", "UP           ", "DOWN         "}},
      {"CAT for FT-757 GXII", "This program controls an FT-757 GXII", "from a PC over the serial port.",
       "Written by R. Varno, July 1991"},
      "                    Press any key                    ",
      " Frequency ",
      "Please enter the frequency:",
      " Memory ",
      "Steps now limited to the amateur bands!"};
  return words;
}

// Entry 1 starts at 1 + 6 = 7, the German entry 2 at 7 + 4 + 6 = 17 after "Info", and entry 3 at
// 17 + 8 + 6 = 31 after "Frequenz".
int BarColumn(int entry, const ScreenWords& words) {
  // Six blanks before each entry.
  int col = 1;
  for (int k = 1; k <= entry; ++k) {
    col += 6;
    if (k < entry) col += static_cast<int>(Utf8Characters(words.bar[static_cast<std::size_t>(k - 1)]).size());
  }
  return col;
}
std::string_view BarText(int entry, const ScreenWords& words) { return words.bar[static_cast<std::size_t>(entry - 1)]; }

ExpectedScreen StartScreen(int highlighted, const ScreenWords& words) {
  ExpectedScreen screen;
  DrawWindow(screen, {1, 1, 3, 80, kBarText, kBarFrame, kDoubleLine, 0, false});
  // Covers rows 3 to 21 and shares row 3 with the menu window, so it is drawn second: its ╠ and ╣
  // replace the lower corners there.
  DrawWindow(screen, {3, 1, 19, 80, kBarText, kBarFrame, "╠╣╚╝║═", 0, false});
  DrawBar(screen, highlighted, words);
  Put(screen, 25, 1, std::string(80, ' '), kHighlight);
  Put(screen, 25, 18, words.hint, kHighlight);
  return screen;
}

void DrawBar(ExpectedScreen& screen, int highlighted, const ScreenWords& words) {
  // All six are redrawn, so an entry lit before returns to its normal colour with its hot key
  // marked.
  for (int entry = kInfo; entry <= kQuit; ++entry) {
    const bool lit = entry == highlighted;
    Put(screen, 2, BarColumn(entry, words), BarText(entry, words), lit ? kHighlight : kBarText);
    if (!lit) Paint(screen, 2, BarColumn(entry, words), 1, kHotKey);
  }
}

void DrawCentredHint(ExpectedScreen& screen, const ScreenWords& words) {
  // Columns 14 to 66, wide enough to wipe the hint StartScreen puts at column 18.
  Put(screen, 25, 14, std::string(53, ' '), 0x7E);
  Put(screen, 25, 40 - static_cast<int>(Utf8Characters(words.hint).size()) / 2, words.hint, kHighlight);
}

const ListLook& ModeList() { return German().modes; }
const ListLook& VfoList() { return German().vfos; }
const ListLook& StepList() { return German().steps; }

int ListRow(const ListLook& list, int entry) { return list.window.top + entry; }

// Entries count from 1 and separators count too, so W-CW is entry 4, on row 3 + 4 = 7.
void DrawList(ExpectedScreen& screen, const ListLook& list, int highlighted) {
  DrawWindow(screen, list.window);
  for (int entry = 1; entry <= static_cast<int>(list.items.size()); ++entry) {
    const std::string& text = list.items[static_cast<std::size_t>(entry - 1)];
    if (text.empty()) continue;  // a separator draws nothing
    const int col = TextColumn(list.window, text);
    Put(screen, ListRow(list, entry), col, text, kBarText);
    Paint(screen, ListRow(list, entry), col, 1, kHotKey);
  }
  // Painted last so that it also covers the entry's hot key; the two frame columns stay out.
  Paint(screen, ListRow(list, highlighted), list.window.left + 1, list.window.width - 2, kHighlight);
}

void DrawMagentaWindow(ExpectedScreen& screen, std::string_view title) {
  const WindowLook look{8, 8, 10, 68, kMagenta, kMagenta, kDoubleLine, 0x00, true};
  DrawWindow(screen, look);
  Put(screen, 8, TextColumn(look, title), title, kMagenta);
}

void DrawInfoWindow(ExpectedScreen& screen, const ScreenWords& words) {
  DrawMagentaWindow(screen, " INFO ");
  const int rowOffsets[] = {2, 3, 4, 6};
  for (std::size_t i = 0; i < 4; ++i) CentreInMagenta(screen, rowOffsets[i], words.info[i]);
}

void DrawKeyPrompt(ExpectedScreen& screen, const ScreenWords& words) { Put(screen, 25, 14, words.prompt, 0x7E); }

void DrawFrequencyDialog(ExpectedScreen& screen, std::string_view typed, const ScreenWords& words) {
  DrawMagentaWindow(screen, words.frequencyTitle);
  CentreInMagenta(screen, 3, words.frequencyAsk);
  // The typed text grows to the right from a fixed column: 14.25 fills columns 39 to 43.
  Put(screen, 13, 39, typed, kMagenta);
}

void DrawNotice(ExpectedScreen& screen, std::string_view text, const ScreenWords& words) {
  DrawMagentaWindow(screen, words.noticeTitle);
  CentreInMagenta(screen, 3, text);
}

void WriteStatus(ExpectedScreen& screen, std::string_view frequency, std::string_view mode, std::string_view vfo,
                 int attr) {
  // A frequency text is padded to the longest one's 7 characters, so that a
  // shorter one leaves nothing of a longer one behind.
  std::string shown(frequency);
  // The test on 7 keeps resize from cutting a longer text. " 14.25" has 6 characters and gains one
  // blank.
  if (!shown.empty() && shown.size() < 7) shown.resize(7, ' ');
  Put(screen, 23, 5, " QRG: " + shown, attr);
  Put(screen, 23, 25, " Mode: " + std::string(mode), attr);
  Put(screen, 23, 45, vfo, attr);
}

}  // namespace ft757::e2e
