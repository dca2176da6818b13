/*
 * Reads a file into memory up to a limit, and creates the folder a file is to go into.
 */
#include "platform/kept_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace ft757::platform {

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contents;
  char buffer[4096];
  // The last read fails for coming up short but still delivers bytes: 5000 arrive as 4096 and then
  // 904.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (contents.size() > limit) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return contents;
}

bool MakeFolderOf(const std::string& path, std::string& error) {
  const std::filesystem::path target(path);
  if (!target.has_parent_path()) return true;
  std::error_code code;
  std::filesystem::create_directories(target.parent_path(), code);
  if (code) error = code.message();
  // The code decides, since create_directories also returns false for a folder already there.
  return !code;
}

}  // namespace ft757::platform
