// The paced write on a port that records what it is asked and fails where
// a test says.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "platform/backend/paced_write.h"

namespace ft757::platform::backend {
namespace {

// Stands in for the port under WritePaced: each call adds a letter to one log, d for a drain and w
// for a write, so a test can check the order across both kinds.
class ScriptedPort final : public PacedPort {
 public:
  bool DrainedBefore(Deadline deadline) override {
    deadlines.push_back(deadline);
    log += "d";
    // The count falls on every call and the one that finds 0 fails: 3 lets three drains pass and
    // fails the fourth. Starting at -1 it moves away from 0.
    return drains-- != 0;
  }
  SerialWriteResult WriteByte(std::uint8_t byte, Deadline deadline) override {
    deadlines.push_back(deadline);
    log += "w";
    written.push_back(byte);
    // The refused byte is already in the log and in written, and the 0 here counts this call
    // alone; WritePaced has to report the total.
    if (writes-- == 0) return {EIO, "gone", 0};
    return {0, {}, 1};
  }
  SerialWriteResult TimedOut(std::size_t sent, std::size_t size) override {
    return {ETIMEDOUT, std::to_string(sent) + " of " + std::to_string(size), sent};
  }

  int drains = -1;  // drains that succeed before one times out; -1: all do
  int writes = -1;  // writes that succeed before one fails
  std::string log;
  std::vector<std::uint8_t> written;
  std::vector<Deadline> deadlines;
};

const std::vector<std::uint8_t> kBlock = {0x00, 0x00, 0x0D, 0x70, 0x08};

TEST(WritePaced, EachByteWaitsForTheOneBeforeAndForItself) {
  ScriptedPort port;
  const auto start = std::chrono::steady_clock::now();
  const SerialWriteResult result = WritePaced(port, kBlock, 2, 2000);
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(result.sent, kBlock.size());
  EXPECT_EQ(port.written, kBlock);
  EXPECT_EQ(port.log, "dwddwddwddwddwd");
  // Five bytes with 2 ms each make 10 ms; only a lower bound is checked, so a slow machine does
  // not fail it.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10)) << "the pause after every byte";
  // A byte's three steps share its deadline, each byte its own.
  ASSERT_EQ(port.deadlines.size(), 15u);
  EXPECT_EQ(port.deadlines[0], port.deadlines[2]);
  // Index 3 is the second byte's first drain, at least one pause later.
  EXPECT_LT(port.deadlines[2], port.deadlines[3]);
  EXPECT_GE(port.deadlines[0] - start, std::chrono::milliseconds(2000));
}

TEST(WritePaced, AFailureSaysHowManyBytesWentOut) {
  struct Case {
    const char* name;
    int drains, writes;
    int error;
    std::size_t sent;
    std::string reason;
    std::string log;
  };
  // A byte counts as sent once written, even if its own drain then times out: with 3 drains the
  // fourth, after the second write, fails and sent is 2.
  const Case cases[] = {
      {"the line takes nothing", 0, -1, ETIMEDOUT, 0, "0 of 5", "d"},
      {"the second byte does not leave in time", 3, -1, ETIMEDOUT, 2, "2 of 5", "dwddwd"},
      {"the line before the third byte does not drain", 4, -1, ETIMEDOUT, 2, "2 of 5", "dwddwdd"},
      {"the port fails at the fourth byte", -1, 3, EIO, 3, "gone", "dwddwddwddw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.drains = c.drains;
    port.writes = c.writes;
    const SerialWriteResult result = WritePaced(port, kBlock, 1, 2000);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.sent, c.sent);
    EXPECT_EQ(port.log, c.log);
    EXPECT_EQ(result.reason, c.reason);
  }
}

}  // namespace
}  // namespace ft757::platform::backend
