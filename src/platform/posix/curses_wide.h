#pragma once
// ncurses with its wide-character interface, without the macros that would
// shadow ordinary names (move, clear, timeout, ...).

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#include <curses.h>
