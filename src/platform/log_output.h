#pragma once
// Where the program writes its event lines when it runs without a screen:
// standard error, written without ever waiting on it. A pipe whose reader
// stopped or a terminal paused with Ctrl-S takes nothing for a while; the
// program goes on and writes the rest once it takes more.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string_view>

namespace ft757::platform {

class LogOutput {
 public:
  virtual ~LogOutput() = default;
  // Hands over as much of `bytes` as the output takes now, without waiting;
  // returns how much (0: nothing now). An output that has failed for good (a
  // reader gone) takes everything, as there is nowhere to keep it for.
  virtual std::size_t Write(std::string_view bytes) = 0;
  // Calls `ready` once, from the program's handlers, when the output may take
  // more; never once the output is gone. A second call replaces the first;
  // an empty `ready` awaits nothing.
  virtual void AwaitRoom(std::function<void()> ready) = 0;
};

// A stdio stream that is written as it stands: for outputs that never hold
// the program up (a file), and where the platform has nothing better.
class StdioLogOutput final : public LogOutput {
 public:
  explicit StdioLogOutput(std::FILE* stream) : stream_(stream) {}
  std::size_t Write(std::string_view bytes) override;
  void AwaitRoom(std::function<void()>) override {}

 private:
  std::FILE* stream_;
};

}  // namespace ft757::platform
