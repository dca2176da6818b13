#include "platform/win32/kept_files.h"

#include <windows.h>

#include <string>

#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {

bool WindowsKeptFiles::Replace(const std::string& path, std::string_view contents, std::string& error) {
  if (!MakeFolderOf(path, error)) return false;
  // Beside it, on the same volume, so that the move is one step.
  const std::wstring wideTemporary = WideOf(path + ".new");
  const HANDLE file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = SystemErrorText(GetLastError());
    return false;
  }
  DWORD written = 0;
  bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
            written == contents.size();
  // On the disk before it takes the name: a power cut leaves the old file
  // or the new one.
  ok = ok && FlushFileBuffers(file);
  DWORD code = ok ? 0 : GetLastError();
  CloseHandle(file);
  if (ok && !MoveFileExW(wideTemporary.c_str(), WideOf(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    code = GetLastError();
  }
  if (!ok) {
    error = SystemErrorText(code);
    DeleteFileW(wideTemporary.c_str());
  }
  return ok;
}

}  // namespace ft757::platform::win32
