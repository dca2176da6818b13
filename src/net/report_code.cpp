#include <cerrno>

#include "net/request_parser.h"

namespace ft757 {

int ReportCode(const SerialWriteResult& result) {
  if (result.Ok()) return reports::kOk;
  return result.error == ETIMEDOUT ? reports::kTimedOut : reports::kInputOutput;
}

}  // namespace ft757
