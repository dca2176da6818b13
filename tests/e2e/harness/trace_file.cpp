/*
 * Reserves a uniquely named empty file in /tmp for the program to trace into, and deletes it with
 * the object.
 */
#include "trace_file.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace ft757::e2e {

TraceFile::TraceFile() {
  char path[] = "/tmp/ft757-e2e-trace-XXXXXX";
  const int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  path_ = path;
}

TraceFile::~TraceFile() { unlink(path_.c_str()); }

std::vector<std::string> TraceFile::Lines() const {
  std::ifstream in(path_);
  std::vector<std::string> lines;
  // Ten characters of date, a blank, twelve of time and two blanks make the 25 that substr drops
  // below.
  const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}  )");
  for (std::string line; std::getline(in, line);) {
    lines.push_back(std::regex_search(line, stamp) ? line.substr(25) : "no timestamp: " + line);
  }
  return lines;
}

}  // namespace ft757::e2e
