#pragma once
// What the program says on standard error and the status it ends with,
// whichever way it runs: every message begins with "ft757cat: ", and
// control characters from outside are shown as escapes.

#include <cstdio>
#include <string>
#include <string_view>

namespace ft757::run {

// Exit statuses of the program; an ending signal gives 128 + its number.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // the port or the terminal failed
inline constexpr int kExitUsage = 2;   // a usage error; nothing was sent

// A message on standard error: "ft757cat: " and the text.
void Complain(std::FILE* err, const std::string& message);

// One line for standard error: the problem, and where to read more.
std::string UsageErrorLine(std::string_view problem);

}  // namespace ft757::run
