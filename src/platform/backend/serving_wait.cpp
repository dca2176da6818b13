#include "platform/backend/serving_wait.h"

#include <exception>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>

namespace ft757::platform::backend {

SerialWriteResult ServingWait::Write(SerialLine& line, std::span<const std::uint8_t> bytes) {
  asio::io_context& io = turn_.Context();
  const std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
  SerialWriteResult result;
  bool done = false;
  // Keeps the handler turns waiting while the writer is still at it.
  auto busy = asio::make_work_guard(io);
  // The writer hands its result over through the io_context, so that it is
  // read on this thread only.
  // What the line throws (the console's end on Windows) is thrown here.
  std::exception_ptr thrown;
  std::thread writer([&io, &line, &block, &result, &done, &thrown] {
    SerialWriteResult written;
    std::exception_ptr failure;
    try {
      written = line.Write(block);
    } catch (...) {
      failure = std::current_exception();
    }
    asio::post(io, [&result, &done, &thrown, written = std::move(written), failure]() mutable {
      result = std::move(written);
      thrown = failure;
      done = true;
    });
  });
  // The handlers hold on to nothing of this block, but the writer does: it is
  // waited for whatever a handler throws.
  std::exception_ptr handlerFailure;
  while (!done) {
    try {
      turn_.Run(-1);
    } catch (...) {
      if (!handlerFailure) handlerFailure = std::current_exception();
    }
  }
  busy.reset();
  writer.join();
  if (handlerFailure) std::rethrow_exception(handlerFailure);
  if (thrown) std::rethrow_exception(thrown);
  return result;
}

}  // namespace ft757::platform::backend
