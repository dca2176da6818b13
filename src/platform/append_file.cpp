#include "platform/append_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ft757::platform {
namespace {

class StdioAppendFile : public AppendFile {
 public:
  explicit StdioAppendFile(std::FILE* file) : file_(file) {}
  ~StdioAppendFile() override { std::fclose(file_); }
  StdioAppendFile(const StdioAppendFile&) = delete;
  StdioAppendFile& operator=(const StdioAppendFile&) = delete;

  // The buffer is empty after each flush, so a line shorter than it leaves
  // in one write.
  bool AppendLine(std::string_view line) override {
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF;
    return std::fflush(file_) == 0 && written;
  }

 private:
  std::FILE* file_;
};

}  // namespace

std::unique_ptr<AppendFile> OpenStdioAppendFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<StdioAppendFile>(file);
}

}  // namespace ft757::platform
