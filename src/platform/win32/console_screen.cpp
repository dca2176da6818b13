#include "platform/win32/console_screen.h"

#include <algorithm>
#include <vector>

#include "platform/win32/tables/console_cells.h"
#include "platform/win32/tables/console_fit.h"

namespace ft757::platform::win32 {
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

std::unique_ptr<ConsoleScreen> ConsoleScreen::Open(TextPage& page, const Console& console, std::string& error,
                                                   Language language) {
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
  std::unique_ptr<ConsoleScreen> screen(new ConsoleScreen(page, console, language));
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
  page.SetVideoModeByte(kColourTextMode);
  return screen;
}

ConsoleScreen::~ConsoleScreen() { Restore(); }

// Makes buffer and window the page's size where the console can show that
// much; a buffer cannot be smaller than its window, so a larger window
// shrinks first.
void ConsoleScreen::FitWindow() {
  const SHORT columns = static_cast<SHORT>(columns_);
  const ConsoleGeometry console = Geometry();
  if (!HasRoomForPage(console, PageSize())) return;
  const ConsoleSize window = console.window;
  if (window.width > columns || window.height > kRows) {
    const SMALL_RECT smaller{0, 0, static_cast<SHORT>(std::min<int>(window.width, columns) - 1),
                             static_cast<SHORT>(std::min<int>(window.height, kRows) - 1)};
    SetConsoleWindowInfo(buffer_, TRUE, &smaller);
  }
  SetConsoleScreenBufferSize(buffer_, COORD{columns, kRows});
  const SMALL_RECT whole{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(kRows - 1)};
  SetConsoleWindowInfo(buffer_, TRUE, &whole);
}

ConsoleGeometry ConsoleScreen::Geometry() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer_, &info);
  const COORD largest = GetLargestConsoleWindowSize(buffer_);
  return {{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1},
          {info.dwSize.X, info.dwSize.Y},
          {largest.X, largest.Y}};
}

ConsoleSize ConsoleScreen::PageSize() const { return {columns_, kScreenRows}; }

void ConsoleScreen::LookAtSize() {
  if (!open_ || !TooSmall()) return;
  switch (LookWhileTooSmall(Geometry(), PageSize())) {
    case SizeLook::kKeepMessage:
      return;
    case SizeLook::kFitWindow:
      HandleResize();
      return;
    case SizeLook::kShowPage:
      Present();
      return;
  }
}

// The window, as far as the buffer behind it reaches; taken as the page's
// size when the console cannot tell.
backend::ScreenSize ConsoleScreen::Size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return {columns_, kScreenRows};
  origin_ = COORD{info.srWindow.Left, info.srWindow.Top};
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  return {std::min<int>(width, info.dwSize.X), std::min<int>(height, info.dwSize.Y)};
}

void ConsoleScreen::Present() {
  if (open_) presenter_.Present();
}

void ConsoleScreen::WriteCells(int row, int col, std::span<const Cell> cells) {
  WriteBufferCells(origin_.Y + row, origin_.X + col, cells);
}

void ConsoleScreen::WriteBufferCells(int row, int first, std::span<const Cell> cells) {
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

void ConsoleScreen::PlaceCursor(int row, int col) {
  SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(origin_.X + col), static_cast<SHORT>(origin_.Y + row)});
}

void ConsoleScreen::ShowCursor(bool shown) {
  const CONSOLE_CURSOR_INFO cursor{25, shown ? TRUE : FALSE};
  SetConsoleCursorInfo(buffer_, &cursor);
}

// Blanks what the page or the window covers: a buffer with a long history
// behind it holds nothing of ours there.
void ConsoleScreen::Clear() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
  const int columns = std::min<int>(info.dwSize.X, std::max<int>(columns_, info.srWindow.Right + 1));
  const int lines = std::min<int>(info.dwSize.Y, std::max<int>(kScreenRows, info.srWindow.Bottom + 1));
  const std::vector<Cell> blank(static_cast<std::size_t>(std::max(columns, 0)), MakeCell(' ', 0x07));
  for (int row = 0; row < lines; ++row) WriteBufferCells(row, 0, blank);
}

void ConsoleScreen::HandleResize() {
  if (!open_) return;
  FitWindow();
  presenter_.Redraw();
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
    const std::vector<Cell> blank(static_cast<std::size_t>(columns_), MakeCell(' ', 0x07));
    for (int row = 0; row < kScreenRows; ++row) WriteBufferCells(row, 0, blank);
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

}  // namespace ft757::platform::win32
