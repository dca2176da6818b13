#pragma once
// The PC's screen in a Windows console: a screen buffer of its own, 80x25
// where the console allows it, the text page written into it cell by cell
// with WriteConsoleOutputW, the console's cursor shown only while a line is
// typed. The console's buffer and modes are given back as they were found.

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "platform/backend/screen_device.h"
#include "platform/backend/screen_presenter.h"
#include "platform/console.h"
#include "platform/language.h"
#include "platform/text_page.h"
#include "platform/win32/tables/console_fit.h"

namespace ft757::platform::win32 {

// The console window as the presenter's device: cells addressed from the
// window's top left.
class ConsoleScreen final : public backend::ScreenDevice {
 public:
  // Takes over the console of standard input and output, its size message
  // in `language`. On failure returns null and leaves the operator's message
  // in `error`, having changed nothing.
  static std::unique_ptr<ConsoleScreen> Open(TextPage& page, const Console& console, std::string& error,
                                             Language language = Language::kGerman);
  ~ConsoleScreen() override;
  ConsoleScreen(const ConsoleScreen&) = delete;
  ConsoleScreen& operator=(const ConsoleScreen&) = delete;

  // Brings the console up to date with the page: only runs of changed cells
  // are written, then the cursor is placed or hidden. While the window is
  // smaller than the page a message asking for a larger one stands instead.
  void Present();

  // The window or buffer changed size: the page is drawn afresh, or the
  // message shown, for the new size.
  void HandleResize();

  // While the size message stands: the page is shown again once the console
  // holds it, or made to hold it where it has room for it now.
  void LookAtSize();

  // Whether the size message stands instead of the page.
  bool TooSmall() const { return presenter_.SizeMessageShown(); }

  // Beep at about 800 Hz for a quarter second, after the screen is brought
  // up to date; the console's bell where the system has no beep.
  void Bell();

  // Gives the console back as it was found. Safe to call more than once.
  void Restore();

  HANDLE Input() const { return input_; }

 private:
  ConsoleScreen(TextPage& page, const Console& console, Language language)
      : presenter_(page, console, *this, language), columns_(page.ColumnCountByte()) {}

  backend::ScreenSize Size() const override;
  void WriteCells(int row, int col, std::span<const Cell> cells) override;
  void PlaceCursor(int row, int col) override;
  void ShowCursor(bool shown) override;
  void Clear() override;
  void Flush() override {}

  void FitWindow();
  ConsoleGeometry Geometry() const;
  ConsoleSize PageSize() const;
  // Cells of one row of the buffer from `first` on, through wine's
  // workaround where needed.
  void WriteBufferCells(int row, int first, std::span<const Cell> cells);

  backend::ScreenPresenter presenter_;
  int columns_;  // the page's
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE original_ = INVALID_HANDLE_VALUE;  // the buffer that was active before
  HANDLE buffer_ = INVALID_HANDLE_VALUE;    // ours
  DWORD inputMode_ = 0;
  bool open_ = false;
  bool wine_ = false;  // running under wine, which may draw on a Unix terminal
  // Where the window's top left is in the buffer, as last looked at.
  mutable COORD origin_{0, 0};
};

}  // namespace ft757::platform::win32
