#pragma once
// Whether two names are one file or one device on Windows, by identity: the
// system's full path makes COM9, com9:, \\.\COM9 and C:\any\COM9 the one
// port; two paths of one file are the same volume and file number.

#include <string>

namespace ft757::platform::win32 {

// False when either cannot be looked at.
bool SameWindowsFile(const std::string& a, const std::string& b);

}  // namespace ft757::platform::win32
