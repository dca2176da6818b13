#pragma once
// Files kept whole on POSIX: the new contents written beside the file,
// fsync(2)ed, renamed over it, and the folder fsync(2)ed for the rename.

#include "platform/kept_file.h"

namespace ft757::platform::posix {

class PosixKeptFiles final : public KeptFiles {
 public:
  std::optional<std::string> Read(const std::string& path, std::size_t limit) override {
    return ReadSmallFile(path, limit);
  }
  bool Replace(const std::string& path, std::string_view contents, std::string& error) override;
};

}  // namespace ft757::platform::posix
