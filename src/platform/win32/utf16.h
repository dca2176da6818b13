#pragma once
// Text at the edge to Win32: the program's strings are UTF-8 (or code page
// 437 on the page), the system's wide strings UTF-16.

#include <cstdint>
#include <string>

namespace ft757::platform::win32 {

std::wstring WideOf(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);

// The system's words for an error code, in UTF-8 without the line end.
std::string SystemErrorText(std::uint32_t error);

}  // namespace ft757::platform::win32
