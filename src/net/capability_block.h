#pragma once
// The answer to \dump_state: what the radio can do, in the form the clients
// read when they connect, ending in "done".

#include <string>
#include <vector>

namespace ft757::net {

std::vector<std::string> CapabilityLines();

}  // namespace ft757::net
