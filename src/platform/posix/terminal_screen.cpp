#include "platform/posix/terminal_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/posix/cell_look.h"
#include "platform/posix/crash_restore.h"
#include "platform/posix/curses_wide.h"
#include "platform/posix/key_map.h"
#include "platform/posix/terminal_title.h"
#include "platform/posix/terminal_type.h"

namespace ft757::platform::posix {

struct TerminalScreen::Terminal {
  SCREEN* screen = nullptr;
  std::FILE* out = nullptr;
  TitleCodes title;
};

namespace {

// The one open screen, for RestoreTerminal(): exit and terminate handlers
// cannot be handed it.
TerminalScreen* openScreen = nullptr;

constexpr int kEscapeDelayMs = 25;

// Some terminals offer fewer colour pairs than there are colour combinations
// (64 with pair 0 fixed), so pairs are handed out as combinations turn up.
ColourDepth DepthOfTerminal() {
  if (!has_colors() || start_color() == ERR || COLOR_PAIRS < 16) return ColourDepth::kMonochrome;
  if (COLORS >= 16) return ColourDepth::kSixteen;
  if (COLORS >= 8) return ColourDepth::kEight;
  return ColourDepth::kMonochrome;
}

// Binds the escape sequences the terminal's entry leaves free.
void DefineExtraKeys() {
  for (const EscapeSequence& extra : ExtraEscapeSequences()) {
    const std::string sequence(extra.sequence);
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), extra.keyCode);
  }
}

// Ctrl-S and Ctrl-Q are keys like any other, not the terminal's flow
// control, which would freeze the screen (and the program's end with it, in
// a write that cannot finish) until Ctrl-Q. Noted as the program's mode, so
// that ncurses keeps it whenever it takes the terminal over again, and gives
// the shell its own back.
void KeysNotFlowControl(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  if (tcsetattr(fd, TCSANOW, &modes) == 0) def_prog_mode();
}

attr_t VideoAttrs(const CellLook& look) {
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  if (look.underline) attrs |= A_UNDERLINE;
  if (look.blink) attrs |= A_BLINK;
  return attrs;
}

}  // namespace

TerminalScreen::TerminalScreen(TextPage& page, const Console& console, Language language)
    : presenter_(page, console, *this, language), terminal_(std::make_unique<Terminal>()) {}

std::unique_ptr<TerminalScreen> TerminalScreen::Open(TextPage& page, const Console& console, std::string& error,
                                                     std::FILE* out, std::FILE* in, Language language) {
  if (openScreen != nullptr) {
    error = "the terminal is already in use";
    return nullptr;
  }
  if (!isatty(fileno(in)) || !isatty(fileno(out))) {
    error =
        "standard input and output are not a terminal\n"
        "this is a full-screen program: start it in a terminal window or on a console";
    return nullptr;
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    error =
        "the terminal type is not known: TERM is not set\n"
        "set TERM to your terminal's type, e.g. TERM=xterm-256color";
    return nullptr;
  }
  std::setlocale(LC_ALL, "");
  // The terminal's entry is looked at before ncurses takes the terminal over,
  // so that a terminal the program cannot use gets nothing written to it.
  if (const std::string unusable = UnusableTerminal(type, fileno(out)); !unusable.empty()) {
    error = unusable;
    return nullptr;
  }

  std::unique_ptr<TerminalScreen> screen(new TerminalScreen(page, console, language));
  NoteShellTerminalModes(fileno(in));
  // The terminal's own report of its size decides. ncurses would take LINES
  // and COLUMNS left in the environment over it and then follow no resize;
  // nothing else here reads them, and the program starts no other.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  screen->terminal_->screen = newterm(type, out, in);
  if (screen->terminal_->screen == nullptr) {
    error = std::string("the terminal \"") + type + "\" (TERM) cannot be set up";
    return nullptr;
  }
  screen->open_ = true;
  screen->terminal_->out = out;
  openScreen = screen.get();
  ArmCrashRestore(fileno(out));

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  DefineExtraKeys();
  KeysNotFlowControl(fileno(out));
  // Until it has once left the terminal and come back, ncurses flushes its
  // output after every cursor move, so that a frame would go out as dozens
  // of small writes (and as many packets over SSH). One round trip now has
  // every later frame go out in a single write.
  endwin();
  refresh();

  // tigetstr gives (char*)-1 for a name that is no string capability.
  char* toStatusLine = tigetstr("tsl");
  char* fromStatusLine = tigetstr("fsl");
  if (toStatusLine == reinterpret_cast<char*>(-1)) toStatusLine = nullptr;
  if (fromStatusLine == reinterpret_cast<char*>(-1)) fromStatusLine = nullptr;
  screen->terminal_->title =
      TitleCodesFor(type, tigetflag("hs") > 0,
                    toStatusLine != nullptr ? tiparm(toStatusLine, 0) : nullptr, fromStatusLine);
  screen->utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  screen->depth_ = DepthOfTerminal();
  screen->inputFd_ = fileno(in);
  screen->outputFd_ = fileno(out);
  page.SetVideoModeByte(screen->depth_ == ColourDepth::kMonochrome ? kMonochromeTextMode : kColourTextMode);
  return screen;
}

TerminalScreen::~TerminalScreen() { Restore(); }

backend::ScreenSize TerminalScreen::Size() const { return {getmaxx(stdscr), getmaxy(stdscr)}; }

void TerminalScreen::WriteCells(int row, int col, std::span<const Cell> cells) {
  for (const Cell cell : cells) DrawCell(row, col++, cell);
}

void TerminalScreen::PlaceCursor(int row, int col) { wmove(stdscr, row, col); }

void TerminalScreen::ShowCursor(bool shown) { curs_set(shown ? 1 : 0); }

void TerminalScreen::Clear() { wclear(stdscr); }

void TerminalScreen::Flush() { wrefresh(stdscr); }

void TerminalScreen::DrawCell(int row, int col, Cell cell) {
  const CellLook look = LookOf(CellAttr(cell), depth_);
  const std::uint8_t byte = look.invisible ? ' ' : CellChar(cell);
  const attr_t attrs = VideoAttrs(look);
  const int pair = PairOf(look);
  // The n-string forms write the one cell without moving on, so the last
  // cell of the screen is drawn like any other.
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437CodePoint(byte)), L'\0'};
    cchar_t wide;
    setcchar(&wide, text, attrs, static_cast<short>(pair), nullptr);
    mvwadd_wchnstr(stdscr, row, col, &wide, 1);
  } else {
    const char letter = Cp437LineDrawing(byte);
    chtype narrow = letter != 0 ? NCURSES_ACS(letter) : static_cast<unsigned char>(Cp437Ascii(byte));
    narrow |= attrs | static_cast<chtype>(COLOR_PAIR(pair));
    mvwaddchnstr(stdscr, row, col, &narrow, 1);
  }
}

int TerminalScreen::PairOf(const CellLook& look) {
  if (look.foreground < 0) return 0;
  int& pair = pairs_[static_cast<std::size_t>(look.foreground * 8 + look.background)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS &&
      init_pair(static_cast<short>(nextPair_), static_cast<short>(look.foreground),
                static_cast<short>(look.background)) != ERR) {
    pair = nextPair_++;
  }
  return pair;  // 0, the terminal's own colours, once every pair is taken
}

void TerminalScreen::Present() {
  if (open_) presenter_.Present();
}

void TerminalScreen::HandleResize() {
  if (open_) presenter_.Redraw();
}

void TerminalScreen::Suspend() {
  if (!open_) return;
  endwin();
  WriteTitle(false);
}

void TerminalScreen::Resume() {
  if (!open_) return;
  // After Suspend() the next refresh takes the terminal over again; after a
  // stop from outside the shell may have set modes of its own.
  if (!isendwin()) reset_prog_mode();
  WriteTitle(true);
  FollowTerminalSize();
  HandleResize();
}

void TerminalScreen::ShowTitle(const std::string& title) {
  if (!open_ || !title_.empty() || !terminal_->title.Usable()) return;
  title_ = title;
  WriteTitle(true);
}

void TerminalScreen::WriteTitle(bool shown) {
  if (title_.empty()) return;
  const std::string bytes = shown ? TitleShown(terminal_->title, title_) : std::string(kTitleBack);
  std::fputs(bytes.c_str(), terminal_->out);
  std::fflush(terminal_->out);
}

void TerminalScreen::FollowTerminalSize() {
  // A stopped job hears of no resize: the terminal tells only its foreground.
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != getmaxy(stdscr) || size.ws_col != getmaxx(stdscr)) resize_term(size.ws_row, size.ws_col);
}

bool TerminalScreen::InputGone() const {
  pollfd input{inputFd_, POLLIN, 0};
  if (poll(&input, 1, 0) < 0) return false;
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TerminalScreen::Bell() {
  Present();
  if (open_) beep();
}

void TerminalScreen::Restore() {
  if (!open_) return;
  open_ = false;
  if (openScreen == this) openScreen = nullptr;
  DisarmCrashRestore();
  endwin();
  WriteTitle(false);
  title_.clear();
  delscreen(terminal_->screen);
  terminal_->screen = nullptr;
}

void RestoreTerminal() {
  if (openScreen != nullptr) openScreen->Restore();
}

}  // namespace ft757::platform::posix
