#pragma once
// The wait of a block on its way: the line's write runs on a thread of its
// own (the only other thread of the program, and it touches nothing but the
// line), while this thread runs the io_context's handlers until the write
// has reported. The screen, the keys and the signals are looked at by the
// waits after it; the errands are not run meanwhile, so nothing else is
// sent and no window opens while a block is out.

#include <cstdint>
#include <span>

#include <asio/io_context.hpp>

#include "platform/backend/handler_turn.h"
#include "platform/wait.h"

namespace ft757::platform::backend {

class ServingWait final : public KeylessWait {
 public:
  explicit ServingWait(asio::io_context& io) : turn_(io) {}
  SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) override;

 private:
  HandlerTurn turn_;
};

}  // namespace ft757::platform::backend
