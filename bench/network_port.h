#pragma once
// The network control port of the real program, over loopback: a get's
// answer, a set to its block on the port, the CPU a polling client costs,
// and the keys' answer while sixteen clients poll.

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Adds the rows of figure 8; throws std::runtime_error when the program
// misbehaves (a wrong answer, a wrong block, no answer).
void AddNetworkRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
