#pragma once
// The one-shot mode as a script calls it: ft757cat --send WORD... DEVICE,
// timed from the process's start to its exit against a pseudo-terminal.

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Adds the one-shot row; throws std::runtime_error when a run fails or
// sends other bytes than its words stand for.
void AddOneShotRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
