#pragma once
// A file that whole lines are added to at its end, such as the trace. Each
// line goes out in one write to a file opened for appends only, so that two
// programs adding to the same file interleave whole lines and lose none.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ft757::platform {

class AppendFile {
 public:
  virtual ~AppendFile() = default;
  // Adds `line` and the platform's line end; false when they could not be
  // written whole.
  virtual bool AppendLine(std::string_view line) = 0;
};

// Opens `path` for appending, making it when it is not there; null, with the
// system's reason in `error`, when it cannot be opened.
using AppendFileOpener = std::function<std::unique_ptr<AppendFile>(const std::string& path, std::string& error)>;

// Through the C library, which appends atomically where the system does
// (O_APPEND on POSIX): a line is flushed in one write.
std::unique_ptr<AppendFile> OpenStdioAppendFile(const std::string& path, std::string& error);

}  // namespace ft757::platform
