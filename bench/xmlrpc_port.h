#pragma once
// The XML-RPC rig port of the real program beside its line protocol, in one
// run: rig.get_vfo's answer over one persistent connection next to f's, and
// the CPU of a client polling six methods every 200 ms next to a line
// protocol client polling six requests as often.

#include "end_to_end.h"
#include "figures.h"

namespace ft757::bench {

// Adds the rows of figure 9; throws std::runtime_error when the program
// misbehaves (a wrong answer, no answer).
void AddXmlRpcRows(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
