#pragma once
// Keys typed ahead: written into the program's terminal in one write, as a
// paste, a held-down key or a fast typist on a slow link delivers them, and
// what the program makes of them.

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Adds the row for a burst of commands typed ahead; throws
// std::runtime_error when the program misbehaves.
void AddTypedAheadRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
