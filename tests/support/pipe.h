#pragma once
// A pipe for what a started program writes: its write end handed to the
// program as a stream, then closed here, the read end read. Both ends close
// on exec, so that only the program's copy keeps the pipe open.

#include <string>

namespace ft757::support {

class Pipe {
 public:
  // Throws std::runtime_error when no pipe can be had.
  Pipe();
  ~Pipe();
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }
  void CloseWriteEnd();

  // Appends one read's worth to `text`; false at the end of the pipe (or on
  // an error other than an interruption).
  bool ReadSome(std::string& text);
  // Everything up to the end of the pipe.
  std::string ReadToEnd();

 private:
  int ends_[2] = {-1, -1};
};

}  // namespace ft757::support
