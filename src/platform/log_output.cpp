/*
 * Writes and flushes at once, reporting everything as taken even on failure.
 */
#include "platform/log_output.h"

namespace ft757::platform {

std::size_t StdioLogOutput::Write(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream_);
  std::fflush(stream_);
  return bytes.size();
}

}  // namespace ft757::platform
