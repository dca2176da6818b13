#pragma once
// Sets made of more than one block: a set on the VFO that is not selected is
// that VFO selected, the set, and the VFO selected before selected again, so
// that the radio is left on the VFO it was on. Both network ports build them
// here; they go out as one sequence (ClientCommands::SubmitSequence).

#include <vector>

#include "protocol/cat_command.h"

namespace ft757::net {

// `block` on VFO `vfo` (0 A, 1 B) while `selected` is the VFO selected: the
// block alone, or VFO `vfo`, the block, VFO `selected`.
std::vector<protocol::CatCommand> BlocksOnVfo(int vfo, int selected, const protocol::CatCommand& block);

}  // namespace ft757::net
