#include "platform/win32/port_lock.h"

#include "platform/win32/tables/com_ports.h"
#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {

std::uint32_t PortLock::Take(const std::string& device) {
  if (handle_ != nullptr) return 0;
  // The object is never waited on: that it exists is the lock. One made by
  // another user cannot even be opened, which also means it is held.
  const HANDLE handle = CreateMutexW(nullptr, FALSE, WideOf(PortLockName(device)).c_str());
  const DWORD error = GetLastError();
  if (handle == nullptr) return error == ERROR_ACCESS_DENIED ? ERROR_SHARING_VIOLATION : error;
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(handle);
    return ERROR_SHARING_VIOLATION;
  }
  handle_ = handle;
  return 0;
}

void PortLock::Release() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

}  // namespace ft757::platform::win32
