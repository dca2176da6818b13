#pragma once
// The PC's screen on a real terminal through ncursesw: the text page is shown
// at the top left, cell by cell in its colours, with the console's cursor.

#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "platform/backend/screen_device.h"
#include "platform/backend/screen_presenter.h"
#include "platform/console.h"
#include "platform/language.h"
#include "platform/text_page.h"

namespace ft757::platform::posix {

// How the attribute byte is shown, from what the terminal can do.
enum class ColourDepth {
  kMonochrome,  // fewer than 8 colours: reverse, bold, underline, blink
  kEight,       // 8 colours; the bright foregrounds are drawn bold
  kSixteen,     // 16 colours or more
};

struct CellLook;

// The terminal as the presenter's device: cells drawn into ncurses' screen,
// which sends what differs from what the terminal shows.
class TerminalScreen final : public backend::ScreenDevice {
 public:
  // Takes over the terminal on `out`/`in` (alternate screen, keys unbuffered
  // and unechoed, keypad on) and sets the page's video mode byte to 7 when the
  // terminal cannot show 8 colours, else to 3. Only one screen is open at a
  // time. On failure returns null and leaves the operator's message in `error`,
  // having sent nothing to the terminal. CatchProgramSignals() comes first, so
  // that ncurses leaves those signals to the program. Its size message is
  // said in `language`.
  static std::unique_ptr<TerminalScreen> Open(TextPage& page, const Console& console, std::string& error,
                                              std::FILE* out = stdout, std::FILE* in = stdin,
                                              Language language = Language::kGerman);
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Brings the terminal up to date with the page: only cells that changed are
  // sent, then the cursor is placed (or hidden) and the output flushed.
  void Present();

  // The terminal was resized: everything is drawn afresh, or, while the
  // terminal is smaller than the page, a message asking for a larger one.
  void HandleResize();

  // The terminal bell, after the screen is brought up to date.
  void Bell();

  // Gives the terminal back for a while (Ctrl-Z): the shell's screen and
  // modes, the cursor shown.
  void Suspend();
  // Takes the terminal over again after a stop: its modes, its size (it may
  // have changed meanwhile) and the whole page drawn afresh.
  void Resume();

  // Gives the terminal back as it was found. Safe to call more than once.
  void Restore();

  // Shows `title` as the terminal's title where it has one (see
  // terminal_title.h), until the terminal is given back, also for a while
  // (Suspend). The page's cells are not touched.
  void ShowTitle(const std::string& title);

  ColourDepth Depth() const { return depth_; }
  bool Utf8() const { return utf8_; }
  // Whether the page cannot be seen: the terminal is too small for it, and
  // the size message stands (or is about to stand) in its place.
  bool PageHidden() const { return presenter_.PageHidden(); }
  // Whether the terminal has hung up, so no key can come any more.
  bool InputGone() const;
  int InputFd() const { return inputFd_; }

 private:
  struct Terminal;
  TerminalScreen(TextPage& page, const Console& console, Language language);

  backend::ScreenSize Size() const override;
  void WriteCells(int row, int col, std::span<const Cell> cells) override;
  void PlaceCursor(int row, int col) override;
  void ShowCursor(bool shown) override;
  void Clear() override;
  void Flush() override;

  void FollowTerminalSize();
  void WriteTitle(bool shown);
  void DrawCell(int row, int col, Cell cell);  // 0-based
  int PairOf(const CellLook& look);

  backend::ScreenPresenter presenter_;
  std::unique_ptr<Terminal> terminal_;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  bool utf8_ = false;
  int inputFd_ = -1;
  int outputFd_ = -1;
  bool open_ = false;
  std::array<int, 16 * 8> pairs_{};  // colour pair of each foreground/background, 0 while none
  int nextPair_ = 1;
  std::string title_;  // empty: the terminal's own is left alone
};

// Gives back the terminal of the open screen, if any: for exit and terminate
// handlers, which have no screen at hand.
void RestoreTerminal();

}  // namespace ft757::platform::posix
