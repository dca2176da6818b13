#pragma once
// A file that lines are appended to, such as the trace: each piece of text in
// one write, and never a wait, so that a reader that has stopped reading
// cannot hold up the program.

#include <memory>
#include <string>
#include <string_view>

namespace ft757 {

class AppendFile {
 public:
  virtual ~AppendFile() = default;
  // Appends the text whole; false when it could not be (a full disk, a pipe
  // whose reader has gone or stopped reading).
  virtual bool Append(std::string_view text) = 0;
};

// Opens `path` for appending, creating it when it is not there; null, with
// the reason in `error` ("Permission denied"), when it cannot be opened.
using AppendFileOpener = std::unique_ptr<AppendFile> (*)(const std::string& path, std::string& error);

// Through the C library's streams, for a platform without its own.
std::unique_ptr<AppendFile> OpenStreamAppendFile(const std::string& path, std::string& error);

// Whether two names are one file or one device, by identity rather than by
// name; false when either cannot be looked at.
using SameFileCheck = bool (*)(const std::string& a, const std::string& b);

// Through std::filesystem, for a platform without its own.
bool SameFileByFilesystem(const std::string& a, const std::string& b);

}  // namespace ft757
