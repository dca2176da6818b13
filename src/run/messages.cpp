/*
 * Text is escaped before the prefix and the newline are joined to it, so the line end written here
 * is never itself escaped.
 */
#include "run/messages.h"

#include "platform/escaped_text.h"

namespace ft757::run {

void Complain(std::FILE* err, const std::string& message) {
  std::fputs(("ft757cat: " + platform::EscapeControls(message, true) + "\n").c_str(), err);
  std::fflush(err);
}

std::string UsageErrorLine(std::string_view problem) {
  return "ft757cat: " + platform::EscapeControls(problem) + " (see ft757cat --help)\n";
}

}  // namespace ft757::run
