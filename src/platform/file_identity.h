#pragma once
// Whether two names are one file or one device, by identity rather than by
// name: the trace must never be the radio's own port.

#include <string>

namespace ft757::platform {

// False when either cannot be looked at.
using SameFileCheck = bool (*)(const std::string& a, const std::string& b);

// Through std::filesystem, for a platform without its own.
bool SameFileByFilesystem(const std::string& a, const std::string& b);

}  // namespace ft757::platform
