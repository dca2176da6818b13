#pragma once
// Files kept whole on Windows: the new contents written beside the file,
// flushed to the disk, and moved over it with the move written through.

#include "platform/kept_file.h"

namespace ft757::platform::win32 {

class WindowsKeptFiles final : public KeptFiles {
 public:
  std::optional<std::string> Read(const std::string& path, std::size_t limit) override {
    return ReadSmallFile(path, limit);
  }
  bool Replace(const std::string& path, std::string_view contents, std::string& error) override;
};

}  // namespace ft757::platform::win32
