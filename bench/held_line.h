#pragma once
// A get's answer while a set's block is held on the line: the port stopped
// (an adapter that no longer drains), or paced by --byte-delay 500; against
// the same program's answer with nothing on the line.

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Adds the rows of the held line to figure 8; throws std::runtime_error when
// the program misbehaves (a wrong answer, none).
void AddHeldLineRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
