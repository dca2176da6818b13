// The POSIX serial line's writes against time: a block the line does not
// take is given up at its deadline, whole blocks only, with the ending
// signals held back meanwhile; a byte delay paces every byte.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/posix_serial_line.h"
#include "serial_line_fixture.h"

namespace ft757::platform::posix {
namespace {

using testing::Bytes;
using testing::HeldExclusively;
using testing::PtyTest;

// The signals that end or stop the program, which a write holds back.
bool SignalsHeldBack() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGINT) || sigismember(&mask, SIGTERM) || sigismember(&mask, SIGHUP) ||
         sigismember(&mask, SIGTSTP);
}

std::atomic<std::int64_t> hangUpSeenAtNs{0};
void NoteHangUp(int) {
  hangUpSeenAtNs = std::chrono::steady_clock::now().time_since_epoch().count();
}

// A hang-up signal sent to this thread `after` from now, and noted when the
// thread takes it; the handler before is put back at the end.
class HangUpLater {
 public:
  explicit HangUpLater(std::chrono::milliseconds after) {
    struct sigaction noting {};
    noting.sa_handler = NoteHangUp;
    sigaction(SIGHUP, &noting, &before_);
    hangUpSeenAtNs = 0;
    const pthread_t target = pthread_self();
    sender_ = std::thread([target, after] {
      std::this_thread::sleep_for(after);
      pthread_kill(target, SIGHUP);
    });
  }
  ~HangUpLater() {
    if (sender_.joinable()) sender_.join();
    sigaction(SIGHUP, &before_, nullptr);
  }
  HangUpLater(const HangUpLater&) = delete;
  HangUpLater& operator=(const HangUpLater&) = delete;

  // Once the signal is sent: when it was taken, if it was.
  std::optional<std::chrono::steady_clock::time_point> SeenAt() {
    sender_.join();
    if (hangUpSeenAtNs.load() == 0) return std::nullopt;
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(hangUpSeenAtNs.load()));
  }

 private:
  struct sigaction before_ {};
  std::thread sender_;
};

// A line that takes nothing: the block is given up after two seconds, whole,
// and a hang-up signal that came meanwhile is held until the write is over.
TEST_F(PtyTest, AWriteTheLineDoesNotTakeTimesOutAndHoldsSignalsBack) {
  using namespace std::chrono;
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error);
  ASSERT_NE(line, nullptr) << error;
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0) << std::strerror(errno);

  HangUpLater hangUp(300ms);
  ASSERT_FALSE(SignalsHeldBack());
  const auto start = steady_clock::now();
  const SerialWriteResult result = line->Write(Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D});
  const auto took = steady_clock::now() - start;
  const auto seenAt = hangUp.SeenAt();

  EXPECT_EQ(result.error, ETIMEDOUT) << result.reason;
  EXPECT_EQ(result.reason, std::strerror(ETIMEDOUT));
  EXPECT_GE(took, 1900ms);
  EXPECT_LT(took, 2800ms);
  EXPECT_FALSE(line->IsOpen());
  EXPECT_FALSE(HeldExclusively(pty_.Slave()));
  EXPECT_FALSE(SignalsHeldBack());
  ASSERT_TRUE(seenAt.has_value()) << "the signal was lost";
  const auto seenAfter = *seenAt - start;
  EXPECT_GE(seenAfter, 1900ms) << "the signal came in during the write";

  // Once the line takes bytes again, the next block goes out whole, and
  // nothing of the one given up.
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
  EXPECT_TRUE(line->Write(Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}).Ok());
  EXPECT_EQ(ReadFromMaster(7, 100), (Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}));
}

// With a byte delay every byte goes alone and the next waits for the pause:
// the six bytes of one block reach the far end spread over at least five
// pauses. Without one the block goes in one write, so the far end reads it
// in one piece.
TEST_F(PtyTest, AByteDelayPacesTheBlockAndNoneKeepsItInOneWrite) {
  using namespace std::chrono;
  const Bytes block{0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};
  for (const int delayMs : {0, 40}) {
    SCOPED_TRACE("byte delay " + std::to_string(delayMs));
    std::string error;
    auto line = OpenSerialLine(pty_.SlavePath(), error, SerialSettings{delayMs});
    ASSERT_NE(line, nullptr) << error;

    struct Arrival {
      steady_clock::time_point at;
      std::size_t bytes;
    };
    std::vector<Arrival> arrivals;
    Bytes got;
    std::thread reader([&] {
      while (got.size() < block.size()) {
        pollfd p{pty_.Master(), POLLIN, 0};
        if (poll(&p, 1, 3000) <= 0) break;
        std::uint8_t buffer[64];
        const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
        if (n <= 0) break;
        arrivals.push_back({steady_clock::now(), static_cast<std::size_t>(n)});
        got.insert(got.end(), buffer, buffer + n);
      }
    });
    const auto start = steady_clock::now();
    const SerialWriteResult result = line->Write(block);
    const auto took = steady_clock::now() - start;
    reader.join();

    EXPECT_TRUE(result.Ok()) << result.reason;
    EXPECT_EQ(result.sent, block.size());
    EXPECT_EQ(got, block);
    ASSERT_FALSE(arrivals.empty());
    if (delayMs == 0) {
      EXPECT_EQ(arrivals.size(), 1u) << "the block came in pieces";
    } else {
      EXPECT_GT(arrivals.size(), 1u) << "the block came in one piece";
      // The reader may wake a little late for the first byte.
      EXPECT_GE(arrivals.back().at - arrivals.front().at, milliseconds(5 * delayMs - 10));
      EXPECT_GE(took, milliseconds(6 * delayMs)) << "the pause follows the last byte too";
    }
  }
}

// A paced block takes long enough for a signal to come in the middle: it is
// held until the whole block is out.
TEST_F(PtyTest, APacedBlockIsNotCutByASignal) {
  using namespace std::chrono;
  std::string error;
  auto line = OpenSerialLine(pty_.SlavePath(), error, SerialSettings{60});
  ASSERT_NE(line, nullptr) << error;
  HangUpLater hangUp(100ms);
  const Bytes block{0x00, 0x00, 0x00, 0x01, 0x01, 0x0D};
  const auto start = steady_clock::now();
  const SerialWriteResult result = line->Write(block);
  const auto seenAt = hangUp.SeenAt();

  EXPECT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(ReadFromMaster(block.size() + 1, 300), block);
  ASSERT_TRUE(seenAt.has_value()) << "the signal was lost";
  // Not before the last pause has begun.
  EXPECT_GE(*seenAt - start, 5 * 60ms)
      << "the signal came in during the block";
}

// The far end reads nothing at all, or far slower than the line is written,
// until a block is given up at the deadline. Every block reported as sent
// still arrives whole and in order, then what the given-up block said it
// sent; the next write first sends the rest of the given-up block, so that
// the radio gets it whole, and then the next block, and nothing else.
TEST_F(PtyTest, AtTheDeadlineNothingReportedAsSentIsThrownAway) {
  for (const bool readsSlowly : {false, true}) {
    SCOPED_TRACE(readsSlowly ? "a reader that reads slowly" : "a reader that never reads");
    std::string error;
    auto line = OpenSerialLine(pty_.SlavePath(), error);
    ASSERT_NE(line, nullptr) << error;

    Bytes slowlyRead;
    std::atomic<bool> writing = true;
    std::thread reader;
    if (readsSlowly) {
      reader = std::thread([&] {
        while (writing) {
          std::uint8_t buffer[16];
          const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
          if (n > 0) slowlyRead.insert(slowlyRead.end(), buffer, buffer + n);
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
      });
    }
    Bytes expected;
    Bytes cutRest;  // what the radio still waits for of the block cut at the deadline
    SerialWriteResult failed;
    // A kernel that frees room for the slow reader often enough takes every
    // block; the test then stops writing after a while and checks the same.
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    for (int i = 0; i < 1000000 && failed.Ok() && std::chrono::steady_clock::now() < stopAt; ++i) {
      const Bytes block{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                        static_cast<std::uint8_t>(i >> 16), 0x00, 0x0A, 0x0D};
      const SerialWriteResult result = line->Write(block);
      const std::size_t went = result.Ok() ? block.size() : result.sent;
      expected.insert(expected.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(went));
      if (!result.Ok()) {
        failed = result;
        cutRest.assign(block.begin() + static_cast<std::ptrdiff_t>(went), block.end());
      }
    }
    writing = false;
    if (reader.joinable()) reader.join();
    if (!readsSlowly || !failed.Ok()) {
      ASSERT_EQ(failed.error, ETIMEDOUT) << failed.reason;
    }
    EXPECT_LT(failed.sent, 6u);

    const Bytes next{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D};
    Bytes got = slowlyRead;
    std::thread drain([&] {
      const Bytes rest = ReadFromMaster(expected.size() + cutRest.size() + next.size() - slowlyRead.size(), 2000);
      got.insert(got.end(), rest.begin(), rest.end());
    });
    const SerialWriteResult after = line->Write(next);
    drain.join();
    EXPECT_TRUE(after.Ok()) << after.reason;
    // The cut block is made whole first, so the radio never takes the next
    // block's first bytes as the cut one's last.
    EXPECT_EQ(after.restBefore, cutRest.size());
    expected.insert(expected.end(), cutRest.begin(), cutRest.end());
    expected.insert(expected.end(), next.begin(), next.end());
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the bytes differ from the first block on";
    EXPECT_TRUE(ReadFromMaster(1, 100).empty());
  }
}

}  // namespace
}  // namespace ft757::platform::posix
