#include "platform/win32/append_only_file.h"

#include <windows.h>

#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {
namespace {

// The byte the writers take turns by: at 2^62, where no file reaches.
constexpr DWORD kTurnOffsetHigh = 0x40000000;

class AppendOnlyFile : public AppendFile {
 public:
  explicit AppendOnlyFile(HANDLE file) : file_(file) {}
  ~AppendOnlyFile() override { CloseHandle(file_); }
  AppendOnlyFile(const AppendOnlyFile&) = delete;
  AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

  // The line and its end in one write: a second write could land after
  // another program's line. Wine's append-only handles find the end and
  // write there in two steps, so the writers of the file also take turns
  // by a lock on a byte far beyond any trace's end.
  bool AppendLine(std::string_view line) override {
    std::string whole(line);
    whole += "\r\n";
    OVERLAPPED turn{};
    turn.OffsetHigh = kTurnOffsetHigh;
    const bool locked = LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn) != FALSE;
    DWORD written = 0;
    const bool wrote = WriteFile(file_, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr) &&
                       written == whole.size();
    if (locked) UnlockFileEx(file_, 0, 1, 0, &turn);
    return wrote;
  }

 private:
  HANDLE file_;
};

}  // namespace

std::unique_ptr<AppendFile> OpenAppendOnlyFile(const std::string& path, std::string& error) {
  // Others may read, append to, rename or delete the file meanwhile.
  const HANDLE file = CreateFileW(WideOf(path).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = SystemErrorText(GetLastError());
    return nullptr;
  }
  return std::make_unique<AppendOnlyFile>(file);
}

}  // namespace ft757::platform::win32
