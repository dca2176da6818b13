/*
 * Turns a serial write's outcome into the number after RPRT.
 */
#include <cerrno>

#include "net/client_commands.h"

namespace ft757 {

int ReportCode(const SerialWriteResult& result) {
  if (result.Ok()) return 0;
  return result.error == ETIMEDOUT ? -5 : -6;
}

}  // namespace ft757
