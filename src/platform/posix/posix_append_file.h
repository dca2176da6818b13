#pragma once
// Appending on POSIX: the file opened for appends (O_APPEND) and
// non-blocking, so that a pipe or a terminal as the file can never hold the
// program up, and each line in one write(2).

#include <memory>
#include <string>

#include "platform/append_file.h"
#include "platform/file_identity.h"

namespace ft757::platform::posix {

// A pipe (a FIFO) that nobody has open for reading is refused: the program
// would otherwise wait for a reader before anything is drawn or sent.
std::unique_ptr<AppendFile> OpenPosixAppendFile(const std::string& path, std::string& error);

// The same file (device and inode), or the same character device by its
// device number, as the terminal is recognised under any of its names.
bool SamePosixFile(const std::string& a, const std::string& b);

}  // namespace ft757::platform::posix
