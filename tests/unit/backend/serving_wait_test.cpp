// The wait of a block on its way: the io_context's handlers run while the
// line is still writing, and the write's result (or what it threw) comes
// back to the caller once it is done.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include "platform/backend/serving_wait.h"

namespace ft757::platform::backend {
namespace {

using namespace std::chrono_literals;

// A line whose write goes on until it is released, or gives up after 2 s.
class HeldLine final : public SerialLine {
 public:
  SerialWriteResult Write(std::span<const std::uint8_t> bytes) override {
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (!released && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    if (throws) throw std::runtime_error("the console ended");
    if (!released) return {ETIMEDOUT, "never released", 0};
    return {0, {}, bytes.size()};
  }
  std::string Device() const override { return "held"; }
  std::atomic<bool> released = false;
  bool throws = false;
};

TEST(ServingWait, HandlersRunWhileTheBlockIsOnItsWay) {
  asio::io_context io;
  ServingWait wait(io);
  HeldLine line;
  int handlersRun = 0;
  // A client's get, say: it releases the line, which it could not if it
  // waited for the write.
  asio::steady_timer timer(io, 20ms);
  timer.async_wait([&](const asio::error_code&) {
    ++handlersRun;
    line.released = true;
  });
  const std::uint8_t block[] = {0, 0, 0, 1, 0x0C, 0x0D};
  const SerialWriteResult result = wait.Write(line, block);
  EXPECT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(result.sent, 6u);
  EXPECT_EQ(handlersRun, 1);
}

TEST(ServingWait, WhatTheLineThrowsIsThrownToTheCaller) {
  asio::io_context io;
  ServingWait wait(io);
  HeldLine line;
  line.released = true;
  line.throws = true;
  const std::uint8_t block[] = {0, 0, 0, 1, 0x0C, 0x0D};
  EXPECT_THROW(wait.Write(line, block), std::runtime_error);
}

}  // namespace
}  // namespace ft757::platform::backend
