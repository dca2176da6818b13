#include "platform/win32/same_file.h"

#include <windows.h>

#include <optional>

#include "platform/win32/tables/com_ports.h"
#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {
namespace {

// A device's name comes back as \\.\NAME, whatever folder it was given in.
std::optional<std::wstring> FullPath(const std::string& name) {
  const std::wstring wide = WideOf(name);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return full;
}

// \\.\COM9, or \\?\COM9, which GetFullPathNameW leaves as it is; \\?\C:\x is a
// file's long form.
bool IsDevicePath(const std::wstring& path) {
  if (path.rfind(L"\\\\.\\", 0) == 0) return true;
  return path.rfind(L"\\\\?\\", 0) == 0 && path.find(L'\\', 4) == std::wstring::npos;
}

struct FileNumber {
  DWORD volume;
  DWORD high;
  DWORD low;
};

// Looked at without reading or writing it, and without taking it from
// anyone: a folder too.
std::optional<FileNumber> NumberOf(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != FALSE;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileNumber{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool SameWindowsFile(const std::string& a, const std::string& b) {
  const std::optional<std::wstring> fullA = FullPath(a);
  const std::optional<std::wstring> fullB = FullPath(b);
  if (!fullA || !fullB) return false;
  // A port is never opened to be looked at: that could take it from the
  // program it belongs to.
  if (IsDevicePath(*fullA) || IsDevicePath(*fullB)) {
    return IsDevicePath(*fullA) && IsDevicePath(*fullB) && PortKey(Utf8Of(*fullA)) == PortKey(Utf8Of(*fullB));
  }
  const std::optional<FileNumber> numberA = NumberOf(*fullA);
  const std::optional<FileNumber> numberB = NumberOf(*fullB);
  return numberA && numberB && numberA->volume == numberB->volume && numberA->high == numberB->high &&
         numberA->low == numberB->low;
}

}  // namespace ft757::platform::win32
