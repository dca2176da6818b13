#include "platform/win32/console_screen.h"

#include <algorithm>

#include "platform/backend/size_message.h"
#include "platform/win32/tables/console_cells.h"

namespace ft757 {
namespace {

constexpr SHORT kRows = kScreenRows;

// Keys as records, Ctrl-C among them; no echo, line editing, mouse or
// quick-edit selection. The extended-flags bit makes the console take the
// quick-edit and insert bits as cleared.
constexpr DWORD kInputMode = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
// Processed output only for the bell: cells are written as cells, and
// without wrapping the last cell of row 25 scrolls nothing.
constexpr DWORD kOutputMode = ENABLE_PROCESSED_OUTPUT;

// Wine, and no Windows, has this in its ntdll.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

CHAR_INFO CharInfoOf(Cell cell) {
  const ConsoleCell console = ConsoleCellOf(cell);
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(console.character);
  info.Attributes = console.attributes;
  return info;
}

}  // namespace

std::unique_ptr<ConsoleScreen> ConsoleScreen::Open(TextPage& page, const Console& console, std::string& error) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  if (!GetConsoleMode(input, &inputMode) || !GetConsoleMode(output, &outputMode)) {
    error =
        "standard input and output are not a console\n"
        "this is a full-screen program: start it in a console window (Command Prompt, PowerShell or "
        "Windows Terminal)";
    return nullptr;
  }
  std::unique_ptr<ConsoleScreen> screen(new ConsoleScreen(page, console));
  screen->buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen->buffer_ == INVALID_HANDLE_VALUE) {
    error = "the console cannot give the program a screen buffer of its own";
    return nullptr;
  }
  // In order: what is to be given back, then our buffer, its size, the modes.
  screen->input_ = input;
  screen->original_ = output;
  screen->inputMode_ = inputMode;
  screen->wine_ = UnderWine();
  SetConsoleActiveScreenBuffer(screen->buffer_);
  screen->open_ = true;
  screen->FitWindow();
  SetConsoleMode(screen->buffer_, kOutputMode);
  SetConsoleMode(input, kInputMode);
  // Wine's console takes a Unix terminal out of echo and line mode only when
  // the input is first looked at: before anything is drawn, so that no key
  // typed at the first sight of the page is echoed into it.
  DWORD pending = 0;
  GetNumberOfConsoleInputEvents(input, &pending);
  screen->shown_.assign(static_cast<std::size_t>(page.CellCount()), 0);
  page.SetVideoModeByte(kColourTextMode);
  return screen;
}

ConsoleScreen::~ConsoleScreen() { Restore(); }

// Makes buffer and window the page's size where the console can show that
// much; a buffer cannot be smaller than its window, so a larger window
// shrinks first.
bool ConsoleScreen::FitWindow() {
  const SHORT columns = page_.ColumnCountByte();
  const COORD largest = GetLargestConsoleWindowSize(buffer_);
  const bool room = (largest.X == 0 && largest.Y == 0) || (largest.X >= columns && largest.Y >= kRows);
  if (room) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(buffer_, &info);
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if (width > columns || height > kRows) {
      const SMALL_RECT smaller{0, 0, static_cast<SHORT>(std::min(width, columns) - 1),
                               static_cast<SHORT>(std::min(height, kRows) - 1)};
      SetConsoleWindowInfo(buffer_, TRUE, &smaller);
    }
    SetConsoleScreenBufferSize(buffer_, COORD{columns, kRows});
    const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(kRows - 1)};
    SetConsoleWindowInfo(buffer_, TRUE, &window);
  }
  return WindowFits();
}

bool ConsoleScreen::WindowFits() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return true;
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  return width >= page_.ColumnCountByte() && height >= kScreenRows && info.dwSize.X >= page_.ColumnCountByte() &&
         info.dwSize.Y >= kScreenRows;
}

void ConsoleScreen::Present() {
  if (!open_) return;
  const std::vector<RowDamage> damage = page_.TakeDamage();
  if (!WindowFits()) {
    if (!tooSmall_) ShowSizeMessage();
    return;
  }
  const bool all = redrawAll_ || tooSmall_;
  redrawAll_ = false;
  tooSmall_ = false;
  for (const CellRun& run : ChangedRuns(page_, damage, shown_, all)) WriteRun(run.row, run.first, run.last);
  PlaceCursor();
}

void ConsoleScreen::WriteRun(int row, int first, int last) {
  const int columns = page_.ColumnCountByte();
  std::vector<Cell> cells;
  for (int col = first; col <= last; ++col) cells.push_back(page_.Read(row * columns + col));
  WriteCells(row, first, cells);
}

void ConsoleScreen::WriteCells(int row, int first, const std::vector<Cell>& cells) {
  auto write = [&](int col, const CHAR_INFO* info, int count) {
    SMALL_RECT where{static_cast<SHORT>(col), static_cast<SHORT>(row), static_cast<SHORT>(col + count - 1),
                     static_cast<SHORT>(row)};
    WriteConsoleOutputW(buffer_, info, COORD{static_cast<SHORT>(count), 1}, COORD{0, 0}, &where);
  };
  std::vector<CHAR_INFO> info;
  for (Cell cell : cells) info.push_back(CharInfoOf(cell));
  for (const CellWrite& part : PlanRowWrites(cells, wine_)) {
    if (part.bridged) {
      CHAR_INFO bridge = info[static_cast<std::size_t>(part.offset)];
      bridge.Attributes = part.bridgeAttr;
      write(first + part.offset, &bridge, 1);
    }
    write(first + part.offset, info.data() + part.offset, part.count);
  }
}

void ConsoleScreen::PlaceCursor() {
  const int row = console_.CursorRow();
  const int col = console_.CursorCol();
  const bool visible =
      console_.CursorVisible() && row >= 1 && row <= kScreenRows && col >= 1 && col <= page_.ColumnCountByte();
  if (visible) SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(col - 1), static_cast<SHORT>(row - 1)});
  const int wanted = visible ? 1 : 0;
  if (cursorShown_ != wanted) {
    const CONSOLE_CURSOR_INFO cursor{25, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(buffer_, &cursor);
    cursorShown_ = wanted;
  }
}

void ConsoleScreen::ShowSizeMessage() {
  tooSmall_ = true;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer_, &info);
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  // Blank what the page or the window covers (a buffer with a long history
  // behind it holds nothing of ours there), then the message in the window.
  const int columns = std::min<int>(info.dwSize.X, std::max<int>(page_.ColumnCountByte(), info.srWindow.Right + 1));
  const int lines = std::min<int>(info.dwSize.Y, std::max<int>(kScreenRows, info.srWindow.Bottom + 1));
  const Cell blank = MakeCell(' ', 0x07);
  std::vector<std::vector<Cell>> rows(static_cast<std::size_t>(lines),
                                      std::vector<Cell>(static_cast<std::size_t>(columns), blank));
  for (const PlacedLine& line : SizeMessage(page_.ColumnCountByte(), kScreenRows, width, height)) {
    std::vector<Cell>& row = rows[static_cast<std::size_t>(info.srWindow.Top + line.row)];
    for (std::size_t k = 0; k < line.text.size(); ++k) {
      row[static_cast<std::size_t>(info.srWindow.Left + line.col) + k] =
          MakeCell(static_cast<std::uint8_t>(line.text[k]), 0x07);
    }
  }
  for (std::size_t row = 0; row < rows.size(); ++row) WriteCells(static_cast<int>(row), 0, rows[row]);
  const CONSOLE_CURSOR_INFO hidden{25, FALSE};
  SetConsoleCursorInfo(buffer_, &hidden);
  cursorShown_ = 0;
}

void ConsoleScreen::HandleResize() {
  if (!open_) return;
  FitWindow();
  redrawAll_ = true;
  tooSmall_ = false;  // a message, if still needed, is shown with the new size
  page_.DamageAll();
  Present();
}

void ConsoleScreen::Bell() {
  Present();
  if (!open_) return;
  if (!Beep(800, 250)) {
    DWORD written = 0;
    WriteConsoleW(buffer_, L"\a", 1, &written, nullptr);
  }
}

void ConsoleScreen::Restore() {
  if (!open_) return;
  open_ = false;
  if (wine_) {
    // Wine draws the console on the terminal it was started in and does not
    // draw the other buffer again: leave the terminal blank, the cursor at
    // the top and shown, as quitting leaves the page.
    const std::vector<Cell> blank(static_cast<std::size_t>(page_.ColumnCountByte()), MakeCell(' ', 0x07));
    for (int row = 0; row < kScreenRows; ++row) WriteCells(row, 0, blank);
    SetConsoleCursorPosition(buffer_, COORD{0, 0});
  }
  const CONSOLE_CURSOR_INFO shown{25, TRUE};
  SetConsoleCursorInfo(buffer_, &shown);
  // In reverse order of taking over.
  SetConsoleMode(input_, inputMode_);
  SetConsoleActiveScreenBuffer(original_);
  CloseHandle(buffer_);
  buffer_ = INVALID_HANDLE_VALUE;
}

}  // namespace ft757
