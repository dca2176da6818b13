// The one road out, at the transmitter: a short sequence goes in order and
// stops at the first failure, is answered once, and what went out is
// recorded per VFO; a failure is answered before it is reported, and a
// second one while the message stands is answered without a second window.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cat/transmitter.h"
#include "doubles/test_wait.h"
#include "protocol/command_text.h"
#include "protocol/frequency.h"
#include "station_fixture.h"

namespace ft757::cat {
namespace {

using testing::RowText;

class TransmitterTest : public testing::StationTest {
 protected:
  testing::TestWait wait;
  Transmitter transmitter{m.serial, &wait};
};

// A split frequency as one set: select B, the frequency, select A.
const protocol::CatCommand kSplitFrequency[] = {
    protocol::VfoCommand(1), protocol::FrequencyCommand(protocol::FrequencyBytes(140740)), protocol::VfoCommand(0)};

TEST_F(TransmitterTest, ASequenceGoesInOrderAndIsAnsweredOnceWhenTheLastIsOut) {
  std::vector<SequenceReport> answers;
  const SequenceReport report = transmitter.Transmit(
      {kSplitFrequency, "127.0.0.1:50412", nullptr, nullptr, [&](const SequenceReport& r) { answers.push_back(r); }});
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(report.sent, 3u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].sent, 3u);
  EXPECT_EQ(protocol::HexBytes(m.serial.bytes), "00 00 00 01 05 0d 00 74 40 01 0a 0d 00 00 00 00 05 0d");
  const protocol::SentState& sent = transmitter.Sent();
  EXPECT_EQ(sent.vfos[1].frequencyHz, 14074000);
  EXPECT_EQ(sent.vfos[0].frequencyHz, 0);
  EXPECT_EQ(sent.vfo, 0);
}

TEST_F(TransmitterTest, ASequenceStopsAtTheFirstFailureAndSaysWhichWentOut) {
  wait.meanwhile = [this](int write) {
    if (write == 2) m.serial.failWith = ETIMEDOUT;
  };
  std::vector<std::string> logged;
  transmitter.LogFailuresTo(
      [&](std::string_view source, const std::string& line) { logged.push_back(std::string(source) + ": " + line); });
  std::vector<SequenceReport> answers;
  const SequenceReport report = transmitter.Transmit(
      {kSplitFrequency, "127.0.0.1:50412", nullptr, nullptr, [&](const SequenceReport& r) {
         answers.push_back(r);
         EXPECT_TRUE(logged.empty()) << "answered before the failure is said";
       }});
  EXPECT_EQ(report.sent, 1u);
  EXPECT_EQ(report.result.error, ETIMEDOUT);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(wait.writes, 2) << "nothing tried after the failure";
  EXPECT_EQ(protocol::HexBytes(m.serial.bytes), "00 00 00 01 05 0d");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "127.0.0.1:50412: VFO B went out, then FREQ 14.07400 MHz not sent on /dev/test-serial: " +
                           std::string(std::strerror(ETIMEDOUT)) + "; VFO A not sent either");
  // Only what went out is recorded: VFO B is selected, its frequency unknown.
  EXPECT_EQ(transmitter.Sent().vfo, 1);
  EXPECT_EQ(transmitter.Sent().vfos[1].frequencyHz, 0);
}

// A line that answers each write with the next of its results, whatever the
// bytes.
class ScriptedSerialLine : public platform::SerialLine {
 public:
  explicit ScriptedSerialLine(std::vector<platform::SerialWriteResult> results) : results_(std::move(results)) {}
  platform::SerialWriteResult Write(std::span<const std::uint8_t>) override { return results_.at(writes_++); }
  std::string Device() const override { return "/dev/test-serial"; }

 private:
  std::vector<platform::SerialWriteResult> results_;
  std::size_t writes_ = 0;
};

// A block cut by a failure is not in the record; once the line says its
// rest went out ahead of a later block, the radio has it whole, and so has
// the record. A failed block whose rest is still owed keeps it owed.
TEST(TransmitterRecord, ACutBlockCountsOnceItsRestWentOut) {
  ScriptedSerialLine line({{ETIMEDOUT, "timed out", 2},
                           {EIO, "gone", 0},
                           {0, "", 6, 4}});
  Transmitter transmitter(line);
  const protocol::CatCommand frequency = protocol::FrequencyCommand(protocol::FrequencyBytes(140740));
  EXPECT_FALSE(transmitter.Send(frequency, "127.0.0.1:50412").Ok());
  EXPECT_EQ(transmitter.Sent().vfos[0].frequencyHz, 0);
  EXPECT_FALSE(transmitter.Send(protocol::VfoCommand(1), "127.0.0.1:50412").Ok());
  EXPECT_EQ(transmitter.Sent().vfos[0].frequencyHz, 0);
  EXPECT_EQ(transmitter.Sent().vfo, 0);
  EXPECT_TRUE(transmitter.Send(protocol::ModeCommand(protocol::modes::kUsb), "127.0.0.1:50412").Ok());
  EXPECT_EQ(transmitter.Sent().vfos[0].frequencyHz, 14074000);
  EXPECT_EQ(transmitter.Sent().vfos[0].mode, protocol::modes::kUsb);
}

// With a screen: the status line stands while the block is on its way; a
// client's failure is answered before its message, and a second client's
// failure while that message waits for its key is answered, not shown.
TEST_F(TransmitterTest, AFailureIsAnsweredFirstAndOneMessageStandsAtATime) {
  Station shown(m.machine, platform::Language::kGerman, &transmitter);
  std::string statusMeanwhile;
  m.serial.failWith = EIO;
  wait.meanwhile = [&](int write) {
    if (write == 1) statusMeanwhile = RowText(m.page, 23, 25, 40);
  };
  bool firstAnswered = false;
  std::vector<int> secondAnswers;
  int messages = 0;
  m.keyboard.onDiscard = [&] {
    ++messages;
    EXPECT_TRUE(firstAnswered);
    const protocol::CatCommand mode = protocol::ModeCommand(protocol::modes::kUsb);
    transmitter.Transmit({std::span<const protocol::CatCommand>(&mode, 1), "127.0.0.1:50413", &shown, nullptr,
                          [&](const SequenceReport& r) { secondAnswers.push_back(r.result.error); }});
    m.keyboard.Push(platform::CharKey(' '));
  };
  const std::string before = RowText(m.page, 23);
  const int level = shown.video.stack.level;
  const protocol::CatCommand mode = protocol::ModeCommand(protocol::modes::kLsb);
  transmitter.Transmit({std::span<const protocol::CatCommand>(&mode, 1), "127.0.0.1:50412", &shown, nullptr,
                        [&](const SequenceReport&) { firstAnswered = true; }});
  EXPECT_EQ(statusMeanwhile, " Mode:  LSB     ");
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(secondAnswers, std::vector<int>{EIO});
  EXPECT_EQ(m.speaker.beeps, 1);
  EXPECT_EQ(RowText(m.page, 23), before) << "the status line tells only what went out";
  EXPECT_EQ(shown.video.stack.level, level);
}

}  // namespace
}  // namespace ft757::cat
