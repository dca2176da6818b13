#include "platform/posix/terminal_type.h"

// term.h defines macros named like ordinary words (lines, columns, bell), so
// it is kept to this file.
#include "platform/posix/curses_wide.h"
#include <term.h>

namespace ft757::platform::posix {
namespace {

// ncurses answers "no database" (-1) also for a name too long to look up, so
// a short name is looked up to tell the two apart: with a database it comes
// back as merely not found.
bool TerminfoInstalled(int outputFd) {
  int found = 0;
  if (setupterm("ft757cat-probe", outputFd, &found) == OK) {
    del_curterm(cur_term);
    return true;
  }
  return found >= 0;
}

}  // namespace

std::string UnusableTerminal(const char* type, int outputFd) {
  const std::string advice = "\nset TERM to your terminal's type, e.g. TERM=xterm-256color";
  const std::string named = std::string("the terminal type \"") + type + "\" (TERM)";
  const std::string cannotPlace = named + " cannot place the cursor, which ft757cat needs" + advice;
  int found = 0;
  if (setupterm(type, outputFd, &found) != OK) {
    if (found < 0 && !TerminfoInstalled(outputFd)) return "no terminal descriptions (terminfo) are installed" + advice;
    if (found <= 0) return named + " is unknown here: no terminfo entry for it" + advice;
    return cannotPlace;  // a printing terminal
  }
  const char* cursorAddress = tigetstr("cup");
  const bool placesCursor = cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return placesCursor ? std::string() : cannotPlace;
}

}  // namespace ft757::platform::posix
