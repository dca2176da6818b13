// The state of what was sent, from the blocks that went out: each block
// changes what it tells of and nothing else.

#include <gtest/gtest.h>

#include "protocol/frequency.h"
#include "protocol/sent_state.h"

namespace ft757::protocol {
namespace {

TEST(SentState, EachBlockChangesWhatItTellsOf) {
  SentState start;
  start.vfos[0].frequencyHz = 14074000;
  start.vfos[0].mode = modes::kUsb;
  const struct {
    const char* what;
    CatCommand block;
    std::int64_t frequencyHz;
    std::optional<std::uint8_t> mode;
    int vfo;
    bool split;
  } cases[] = {
      {"frequency", FrequencyCommand(FrequencyBytes(142505)), 14250500, modes::kUsb, 0, false},
      {"30 MHz", FrequencyCommand(FrequencyBytes(300000)), 30000000, modes::kUsb, 0, false},
      {"mode", ModeCommand(modes::kCwNarrow), 14074000, modes::kCwNarrow, 0, false},
      {"VFO B", VfoCommand(1), 14074000, modes::kUsb, 1, false},
      {"split on", SplitCommand(true), 14074000, modes::kUsb, 0, true},
      // Where the radio stepped to is not known.
      {"up", StepUpCommand(), 0, modes::kUsb, 0, false},
      {"down", StepDownCommand(), 0, modes::kUsb, 0, false},
      {"stepping rule", SteppingRuleCommand(true), 14074000, modes::kUsb, 0, false},
      // Blocks the radio could not take change nothing.
      {"not BCD", CatCommand{{0x0A, 0, 0, 0}, opcodes::kSetFrequency}, 14074000, modes::kUsb, 0, false},
      {"unknown opcode", CatCommand{{0, 0, 0, 0}, 0x33}, 14074000, modes::kUsb, 0, false},
      {"mode out of range", CatCommand{{0, 0, 0, 9}, opcodes::kSetMode}, 14074000, modes::kUsb, 0, false},
  };
  for (const auto& c : cases) {
    SentState state = start;
    RecordSent(state, c.block);
    // Of VFO A, selected at the start.
    EXPECT_EQ(state.vfos[0].frequencyHz, c.frequencyHz) << c.what;
    EXPECT_EQ(state.vfos[0].mode, c.mode) << c.what;
    EXPECT_EQ(state.vfo, c.vfo) << c.what;
    EXPECT_EQ(state.split, c.split) << c.what;
  }
}

TEST(SentState, SplitAndVfoFollowTheLastBlock) {
  SentState state;
  RecordSent(state, VfoCommand(1));
  RecordSent(state, SplitCommand(true));
  RecordSent(state, SplitCommand(false));
  RecordSent(state, VfoCommand(0));
  EXPECT_EQ(state.vfo, 0);
  EXPECT_FALSE(state.split);
  EXPECT_FALSE(state.vfos[0].mode);
}

// A split frequency goes out as select B, frequency, select A: the
// frequency is B's, A keeps its own.
TEST(SentState, FrequencyAndModeGoToTheVfoSelectedWhenTheyWentOut) {
  SentState state;
  RecordSent(state, FrequencyCommand(FrequencyBytes(70740)));
  RecordSent(state, ModeCommand(modes::kLsb));
  RecordSent(state, VfoCommand(1));
  RecordSent(state, FrequencyCommand(FrequencyBytes(140740)));
  RecordSent(state, VfoCommand(0));
  EXPECT_EQ(state.vfos[0].frequencyHz, 7074000);
  EXPECT_EQ(state.vfos[0].mode, modes::kLsb);
  EXPECT_EQ(state.vfos[1].frequencyHz, 14074000);
  EXPECT_FALSE(state.vfos[1].mode);
  EXPECT_EQ(state.vfo, 0);
  // A step leaves the selected VFO's frequency unknown, the other's as it was.
  RecordSent(state, StepUpCommand());
  EXPECT_EQ(state.vfos[0].frequencyHz, 0);
  EXPECT_EQ(state.vfos[1].frequencyHz, 14074000);
}

// A client's name for a mode the radio lacks goes with that VFO's mode, until
// another mode goes to it.
TEST(SentState, AClientsModeNameStaysWithItsVfosMode) {
  SentState state;
  RecordSent(state, ModeCommand(modes::kUsb), "PKTUSB");
  RecordSent(state, VfoCommand(1));
  RecordSent(state, ModeCommand(modes::kLsb), "RTTY");
  EXPECT_EQ(state.vfos[0].modeName, "PKTUSB");
  EXPECT_EQ(state.vfos[1].modeName, "RTTY");
  RecordSent(state, ModeCommand(modes::kLsb));
  EXPECT_EQ(state.vfos[1].modeName, "");
  EXPECT_EQ(state.vfos[0].modeName, "PKTUSB");
}

}  // namespace
}  // namespace ft757::protocol
