#include "platform/append_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ft757 {
namespace {

class StreamAppendFile : public AppendFile {
 public:
  explicit StreamAppendFile(std::FILE* file) : file_(file) {}
  ~StreamAppendFile() override { std::fclose(file_); }
  StreamAppendFile(const StreamAppendFile&) = delete;
  StreamAppendFile& operator=(const StreamAppendFile&) = delete;

  bool Append(std::string_view text) override {
    return std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  }

 private:
  std::FILE* file_;
};

}  // namespace

std::unique_ptr<AppendFile> OpenStreamAppendFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<StreamAppendFile>(file);
}

bool SameFileByFilesystem(const std::string& a, const std::string& b) {
  std::error_code failed;
  return std::filesystem::equivalent(a, b, failed) && !failed;
}

}  // namespace ft757
