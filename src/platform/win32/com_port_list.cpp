/*
 * Joins the port names of two sources into one list and leaves the ordering to SortedPortNames; a
 * source that cannot be read adds nothing.
 */
#include "platform/win32/com_port_list.h"

#include <windows.h>

#include "platform/win32/tables/com_ports.h"
#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {

std::vector<std::string> ComPortsPresent() {
  std::vector<std::string> ports;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) == ERROR_SUCCESS) {
    for (DWORD index = 0;; ++index) {
      wchar_t name[256];
      // The call overwrites both lengths, so they are set afresh for each value; this one counts
      // characters, dataSize bytes.
      DWORD nameLength = 256;
      wchar_t data[256];
      DWORD dataSize = sizeof data;
      DWORD type = 0;
      const LONG status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                        reinterpret_cast<BYTE*>(data), &dataSize);
      if (status == ERROR_MORE_DATA) continue;
      if (status != ERROR_SUCCESS) break;
      if (type == REG_SZ && dataSize >= sizeof(wchar_t)) {
        // A registry string may lack its final NUL, so the byte count bounds it: 10 bytes for COM3
        // allow 5 characters, and the NUL stops it at 4.
        ports.push_back(Utf8Of(std::wstring(data, wcsnlen(data, dataSize / sizeof(wchar_t)))));
      }
    }
    RegCloseKey(key);
  }
  // Every DOS device name, NUL-separated; the COM ports among them. Some
  // drivers make one without entering it in the registry, and the other way
  // round.
  std::vector<wchar_t> names(65536);
  const DWORD length = QueryDosDeviceW(nullptr, names.data(), static_cast<DWORD>(names.size()));
  // A failed query gives length 0 and skips the loop; an empty name marks the list's end.
  for (DWORD at = 0; at < length && names[at] != L'\0';) {
    const std::wstring name(names.data() + at);
    at += static_cast<DWORD>(name.size()) + 1;
    if (IsComPortName(Utf8Of(name))) ports.push_back(PortKey(Utf8Of(name)));
  }
  return SortedPortNames(ports);
}

}  // namespace ft757::platform::win32
