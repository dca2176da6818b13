/*
 * Only ETIMEDOUT counts as a stalled line; every other failure is input/output.
 */
#include <cerrno>

#include "net/request_parser.h"

namespace ft757::net {

int ReportCode(const platform::SerialWriteResult& result) {
  if (result.Ok()) return reports::kOk;
  return result.error == ETIMEDOUT ? reports::kTimedOut : reports::kInputOutput;
}

}  // namespace ft757::net
