#pragma once
// A small file kept whole, such as the record of what was sent to a port:
// it is replaced, never changed in place, so that whoever reads it finds the
// old contents or the new, never a part of either, after a crash or a power
// cut too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ft757::platform {

class KeptFiles {
 public:
  virtual ~KeptFiles() = default;
  // The contents; empty when there is no such file, it cannot be read, or it
  // is longer than `limit` bytes.
  virtual std::optional<std::string> Read(const std::string& path, std::size_t limit) = 0;
  // Makes the folder when it is not there, writes `contents` to a new file
  // beside `path`, makes it durable and renames it over `path`; false with
  // the system's reason in `error`, `path` then as it was.
  virtual bool Replace(const std::string& path, std::string_view contents, std::string& error) = 0;
};

// What both backends share: the contents of a file of at most `limit`
// bytes (empty when it is absent, unreadable or longer), and the folder of
// `path` made with its parents when it is not there.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit);
bool MakeFolderOf(const std::string& path, std::string& error);

}  // namespace ft757::platform
