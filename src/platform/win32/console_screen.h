#pragma once
// The PC's screen in a Windows console: a screen buffer of its own, 80x25
// where the console allows it, the text page written into it cell by cell
// with WriteConsoleOutputW, the console's cursor shown only while a line is
// typed. The console's buffer and modes are given back as they were found.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/text_page.h"

namespace ft757 {

class ConsoleScreen {
 public:
  // Takes over the console of standard input and output. On failure returns
  // null and leaves the operator's message in `error`, having changed nothing.
  static std::unique_ptr<ConsoleScreen> Open(TextPage& page, const Console& console, std::string& error);
  ~ConsoleScreen();
  ConsoleScreen(const ConsoleScreen&) = delete;
  ConsoleScreen& operator=(const ConsoleScreen&) = delete;

  // Brings the console up to date with the page: only runs of changed cells
  // are written, then the cursor is placed or hidden. While the window is
  // smaller than the page a message asking for a larger one stands instead.
  void Present();

  // The window or buffer changed size: the page is drawn afresh, or the
  // message shown, for the new size.
  void HandleResize();

  // Whether the size message stands instead of the page.
  bool TooSmall() const { return tooSmall_; }

  // Beep at about 800 Hz for a quarter second, after the screen is brought
  // up to date; the console's bell where the system has no beep.
  void Bell();

  // Gives the console back as it was found. Safe to call more than once.
  void Restore();

  HANDLE Input() const { return input_; }

 private:
  ConsoleScreen(TextPage& page, const Console& console) : page_(page), console_(console) {}

  bool FitWindow();
  bool WindowFits();
  void ShowSizeMessage();
  void WriteRun(int row, int first, int last);
  // Cells of one row from `first` on, through wine's workaround where needed.
  void WriteCells(int row, int first, const std::vector<Cell>& cells);
  void PlaceCursor();

  TextPage& page_;
  const Console& console_;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE original_ = INVALID_HANDLE_VALUE;  // the buffer that was active before
  HANDLE buffer_ = INVALID_HANDLE_VALUE;    // ours
  DWORD inputMode_ = 0;
  bool open_ = false;
  bool redrawAll_ = true;
  bool tooSmall_ = false;
  bool wine_ = false;  // running under wine, which may draw on a Unix terminal
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
  std::vector<Cell> shown_;  // what the console shows of the page
};

}  // namespace ft757
