#pragma once
// A file name for the program's trace, removed again at the end, and its
// lines read back without their timestamps.

#include <string>
#include <vector>

namespace ft757::e2e {

class TraceFile {
 public:
  TraceFile();
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  const std::string& Path() const { return path_; }

  // The lines, each without its timestamp, which must be the local time to
  // the millisecond.
  std::vector<std::string> Lines() const;

 private:
  std::string path_;
};

}  // namespace ft757::e2e
