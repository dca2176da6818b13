/*
 * Last step of a failing program: restores the terminal, reports the failure on standard error and
 * aborts.
 */
#include "platform/posix/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/posix/terminal_screen.h"

namespace ft757::platform::posix {

void EndOnTerminate() {
  RestoreTerminal();
  std::string words;
  // Null when terminate was called with no exception being handled; words then stays empty, as for
  // a thrown type outside std::exception.
  if (const std::exception_ptr failure = std::current_exception()) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
      words = exception.what();
    } catch (...) {
    }
  }
  if (words.empty()) {
    std::fputs("ft757cat: stopped by an internal error\n", stderr);
  } else {
    std::fprintf(stderr, "ft757cat: stopped by an internal error: %s\n", words.c_str());
  }
  std::abort();
}

}  // namespace ft757::platform::posix
