#pragma once
// A file opened for appends only (FILE_APPEND_DATA): the system puts each
// write at the end of the file as it stands then, so that lines written by
// two programs at once all arrive whole. Lines end in CR LF.

#include <memory>
#include <string>

#include "platform/append_file.h"

namespace ft757::platform::win32 {

std::unique_ptr<AppendFile> OpenAppendOnlyFile(const std::string& path, std::string& error);

}  // namespace ft757::platform::win32
