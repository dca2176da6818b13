#pragma once
// Standard error written without waiting, its room waited for in the
// program's one wait. A pipe or a terminal is opened anew for the program
// alone, non-blocking, so that the mode of the descriptor it shares with the
// shell stays as it is; a socket (the journal's) is written with
// MSG_DONTWAIT; a file, which never holds anyone up, as it stands.

#include <functional>
#include <string_view>

#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>

#include "platform/log_output.h"

namespace ft757::platform::posix {

class DescriptorLogOutput final : public LogOutput {
 public:
  DescriptorLogOutput(asio::io_context& io, int fd);
  ~DescriptorLogOutput() override;
  DescriptorLogOutput(const DescriptorLogOutput&) = delete;
  DescriptorLogOutput& operator=(const DescriptorLogOutput&) = delete;

  std::size_t Write(std::string_view bytes) override;
  void AwaitRoom(std::function<void()> ready) override;

 private:
  enum class Way {
    kOwnDescriptor,  // opened anew, non-blocking
    kSocket,         // sent to with MSG_DONTWAIT
    kNonBlockingWhileWritten,  // no way to open it anew: its mode switched only for each write
    kAsItStands,     // a file, or nothing to wait on
  };
  long WriteOnce(std::string_view bytes);

  int fd_;
  Way way_ = Way::kAsItStands;
  asio::posix::stream_descriptor room_;
  std::function<void()> ready_;
  bool waiting_ = false;
  bool failed_ = false;
};

}  // namespace ft757::platform::posix
