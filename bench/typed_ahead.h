#pragma once
// Keys typed ahead: written into the program's terminal in one write, as a
// paste, a held-down key or a fast typist on a slow link delivers them, and
// what the program makes of them.

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Adds the rows for keys typed ahead in the mode list: a burst of commands
// and the terminal bytes of moves nobody sees; throws std::runtime_error when
// the program misbehaves.
void AddTypedAheadRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
