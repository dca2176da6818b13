/*
 * Builds the expected screens by drawing in layers: windows first, then texts, then repainted
 * colours. Later calls overwrite earlier ones, so the order within each function matters. The
 * lists and the magenta windows share one rule for centring text, which counts characters rather
 * than bytes.
 */
#include "program_screens.h"

#include <string>

namespace ft757::e2e {
namespace {

// PC attributes with the background in the high digit: 0x17 is light grey (7) on blue (1), 0x70
// black on light grey, 0x5F white on magenta.
constexpr int kBarText = 0x17;
constexpr int kBarFrame = 0x1F;
constexpr int kHighlight = 0x70;
constexpr int kHotKey = 0x1F;
constexpr int kMagenta = 0x5F;

constexpr std::string_view kBarEntries[] = {"Info", "Frequenz", "Betriebsart", "VFO A/B", "UP/DOWN", "Quit"};
constexpr int kBarColumns[] = {7, 17, 31, 48, 61, 74};

constexpr std::string_view kHint = "Coursortasten wählen - Return aktiviert";

WindowLook ListWindow(int left, int height, int width) {
  return {3, left, height, width, kBarText, kBarFrame, kHangingDoubleLine, 0x08, true};
}

// Both halves are rounded down: in a window at column 30, 25 wide, a text of 19 characters starts
// at 30 + 12 - 9 = 33, and so does one of 18.
int TextColumn(const WindowLook& window, std::string_view text) {
  return window.left + window.width / 2 - static_cast<int>(Utf8Characters(text).size()) / 2;
}

void CentreInMagenta(ExpectedScreen& screen, int rowOffset, std::string_view text) {
  // The window's middle is column 42. "CAT für FT-757 GXII" has 19 characters and starts at 42 - 9
  // = 33; its 20 bytes would give 32.
  Put(screen, 8 + rowOffset, 8 + 68 / 2 - static_cast<int>(Utf8Characters(text).size()) / 2, text, kMagenta);
}

}  // namespace

int BarColumn(int entry) { return kBarColumns[entry - 1]; }
std::string_view BarText(int entry) { return kBarEntries[entry - 1]; }

ExpectedScreen StartScreen(int highlighted) {
  ExpectedScreen screen;
  DrawWindow(screen, {1, 1, 3, 80, kBarText, kBarFrame, kDoubleLine, 0, false});
  // Its top edge falls on row 3, the bottom edge of the bar's window, and must be drawn second so
  // that the joining corners replace the plain ones.
  DrawWindow(screen, {3, 1, 19, 80, kBarText, kBarFrame, "╠╣╚╝║═", 0, false});
  DrawBar(screen, highlighted);
  Put(screen, 25, 1, std::string(80, ' '), kHighlight);
  Put(screen, 25, 18, kHint, kHighlight);
  return screen;
}

void DrawBar(ExpectedScreen& screen, int highlighted) {
  for (int entry = kInfo; entry <= kQuit; ++entry) {
    const bool lit = entry == highlighted;
    Put(screen, 2, BarColumn(entry), BarText(entry), lit ? kHighlight : kBarText);
    // Only an entry that is not lit has its first letter in the hot-key colour; the lit one is a
    // single colour throughout.
    if (!lit) Paint(screen, 2, BarColumn(entry), 1, kHotKey);
  }
}

void DrawCentredHint(ExpectedScreen& screen) {
  // The blanks cover columns 14-66 and go down first; the hint then leaves seven of them on each
  // side.
  Put(screen, 25, 14, std::string(53, ' '), 0x7E);
  Put(screen, 25, 21, kHint, kHighlight);
}

const ListLook& ModeList() {
  // The blanks at the end of an item count when it is centred, and an empty item still takes up a
  // row: "W-CW", the fourth, stands on row 3 + 4 = 7.
  static const ListLook list{ListWindow(30, 10, 25),
                             {"LSB Seitenband Mod.", "USB Seitenband Mod.", "", "W-CW  CW 1000 Hz   ",
                              "N-CW  CW  600 Hz  ", "", "AM  Amplituden Mod ", "FM  Frequenz Mod   "}};
  return list;
}

const ListLook& VfoList() {
  static const ListLook list{ListWindow(43, 5, 18), {"A - VFO ", "B - VFO ", "Split A/B "}};
  return list;
}

const ListLook& StepList() {
  static const ListLook list{ListWindow(57, 6, 16), {"Amateurband  ", "Gesamt       ", "UP           ", "DOWN         "}};
  return list;
}

int ListRow(const ListLook& list, int entry) { return list.window.top + entry; }

void DrawList(ExpectedScreen& screen, const ListLook& list, int highlighted) {
  DrawWindow(screen, list.window);
  for (int entry = 1; entry <= static_cast<int>(list.items.size()); ++entry) {
    const std::string& text = list.items[static_cast<std::size_t>(entry - 1)];
    if (text.empty()) continue;  // a separator draws nothing
    const int col = TextColumn(list.window, text);
    Put(screen, ListRow(list, entry), col, text, kBarText);
    Paint(screen, ListRow(list, entry), col, 1, kHotKey);
  }
  // Painted last so that it also covers the hot key of the marked entry. It stays inside the
  // frame: columns 31-53 for a window 25 wide at column 30.
  Paint(screen, ListRow(list, highlighted), list.window.left + 1, list.window.width - 2, kHighlight);
}

void DrawMagentaWindow(ExpectedScreen& screen, std::string_view title) {
  const WindowLook look{8, 8, 10, 68, kMagenta, kMagenta, kDoubleLine, 0x00, true};
  DrawWindow(screen, look);
  // Written over the top edge of the frame, so it has to follow DrawWindow.
  Put(screen, 8, TextColumn(look, title), title, kMagenta);
}

void DrawInfoWindow(ExpectedScreen& screen) {
  DrawMagentaWindow(screen, " INFO ");
  CentreInMagenta(screen, 2, "CAT für FT-757 GXII");
  CentreInMagenta(screen, 3, "Dies Programm dient zur Steuerung eines FT-757 GXII");
  CentreInMagenta(screen, 4, "mit einem PC über die serielle Schnittstelle.");
  CentreInMagenta(screen, 6, "Geschrieben von R. Varno, Juli 1991");
}

void DrawKeyPrompt(ExpectedScreen& screen) {
  Put(screen, 25, 14, "             Weiter mit einer Taste                  ", 0x7E);
}

void DrawFrequencyDialog(ExpectedScreen& screen, std::string_view typed) {
  DrawMagentaWindow(screen, " Frequenz ");
  CentreInMagenta(screen, 3, "Bitte die Frequenz eingeben:");
  // Starts at a fixed column instead of being centred, so that typed characters keep their places
  // as more follow.
  Put(screen, 13, 39, typed, kMagenta);
}

void DrawNotice(ExpectedScreen& screen, std::string_view text) {
  DrawMagentaWindow(screen, " Speicher ");
  CentreInMagenta(screen, 3, text);
}

void WriteStatus(ExpectedScreen& screen, std::string_view frequency, std::string_view mode, std::string_view vfo,
                 int attr) {
  // A frequency text is padded to the longest one's 7 characters, so that a
  // shorter one leaves nothing of a longer one behind.
  std::string shown(frequency);
  // "14.25" gets two blanks and fills columns 11-17 after the label; an empty text stays empty,
  // leaving only the label.
  if (!shown.empty() && shown.size() < 7) shown.resize(7, ' ');
  Put(screen, 23, 5, " QRG: " + shown, attr);
  Put(screen, 23, 25, " Mode: " + std::string(mode), attr);
  Put(screen, 23, 45, vfo, attr);
}

}  // namespace ft757::e2e
