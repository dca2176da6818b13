#pragma once
// A port held by name: a named kernel object per port that exists while a
// program holds a handle to it, so that a second ft757cat is refused the port
// even where the driver lets two programs open it (as wine's does). The
// system takes it away with the program however the program ends.

#include <windows.h>

#include <cstdint>
#include <string>

namespace ft757::platform::win32 {

class PortLock {
 public:
  PortLock() = default;
  ~PortLock() { Release(); }
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

  // Takes the lock of `device` (the same for every way of writing its name);
  // 0 when taken or already held, else the Windows error, ERROR_SHARING_VIOLATION
  // when another program holds it.
  std::uint32_t Take(const std::string& device);
  void Release();
  bool Held() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace ft757::platform::win32
