#pragma once
// The network control port of the real program, over loopback: a get's
// answer, a set to its block on the port, the CPU a polling client costs,
// and the keys' answer while sixteen clients poll.

#include <string>

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Whether the program's --help names `option` (an older build, given with
// --program, may not serve a port).
bool HelpMentions(const std::string& binary, const std::string& option);

// Adds the rows of figure 8; throws std::runtime_error when the program
// misbehaves (a wrong answer, a wrong block, no answer).
void AddNetworkRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
