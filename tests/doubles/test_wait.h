#pragma once
// The program's wait as the tests see it: `meanwhile` runs while a block is
// on its way, as the clients' handlers would, with the number of the write;
// then the block is written.

#include <functional>

#include "platform/wait.h"

namespace ft757::testing {

class TestWait final : public Wait {
 public:
  SerialWriteResult Write(SerialLine& line, std::span<const std::uint8_t> bytes) override {
    ++writes;
    if (meanwhile) meanwhile(writes);
    return line.Write(bytes);
  }
  int writes = 0;
  std::function<void(int)> meanwhile;
};

}  // namespace ft757::testing
