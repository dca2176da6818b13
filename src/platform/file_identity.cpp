/*
 * Compares what two paths lead to, not their spelling; an error counts as different.
 */
#include "platform/file_identity.h"

#include <filesystem>
#include <system_error>

namespace ft757::platform {

bool SameFileByFilesystem(const std::string& a, const std::string& b) {
  std::error_code failed;
  return std::filesystem::equivalent(a, b, failed) && !failed;
}

}  // namespace ft757::platform
