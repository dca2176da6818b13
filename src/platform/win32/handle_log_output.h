#pragma once
// Standard error on Windows, written without waiting. Neither a console (it
// holds its writers while text is being selected in it) nor a pipe (whose
// reader stopped) can be written without the chance of waiting, so a thread
// of its own writes it; the program only hands it what fits in its buffer
// and is told, through its io_context, when there is room again. Line ends
// go out as CR LF, as the C library's standard error writes them.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include <asio/io_context.hpp>

#include "platform/log_output.h"

namespace ft757::platform::win32 {

class HandleLogOutput final : public LogOutput {
 public:
  HandleLogOutput(asio::io_context& io, HANDLE handle, std::size_t bufferBytes = 16 * 1024);
  // A thread held in a write that never ends is left to the end of the process.
  ~HandleLogOutput() override;
  HandleLogOutput(const HandleLogOutput&) = delete;
  HandleLogOutput& operator=(const HandleLogOutput&) = delete;

  std::size_t Write(std::string_view bytes) override;
  void AwaitRoom(std::function<void()> ready) override;

  // On the program's thread, posted by the writer: there is room again.
  void OnRoom();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  std::function<void()> ready_;
};

}  // namespace ft757::platform::win32
