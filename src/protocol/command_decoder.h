#pragma once
// What one command block means to the radio: the five bytes before the line
// end turned back into a command, or the reason the radio could not take them.
// The words for what it means are in protocol/command_text.h.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/cat_command.h"

namespace ft757::protocol {

// Frequencies here are whole units of 10 Hz, the finest digit the
// set-frequency command carries. The top is 30 MHz itself: the program sends
// it for the entries just below, which round up to it.
inline constexpr int kLowestFrequency = 15000;     // 0.15000 MHz
inline constexpr int kHighestFrequency = 3000000;  // 30.00000 MHz

enum class CommandKind { kSetFrequency, kSetMode, kSelectVfo, kSplit, kSteppingRule, kStepUp, kStepDown };

struct RadioCommand {
  CommandKind kind = CommandKind::kStepUp;
  // The frequency in 10 Hz, the mode code, the VFO (0 A, 1 B), split (1 on),
  // the stepping rule (1 amateur bands only); 0 for a step.
  int value = 0;
};

// Either a command or, when the radio could not take the block, a fault text.
struct BlockMeaning {
  std::optional<RadioCommand> command;
  std::string fault;
};

BlockMeaning DecodeCommand(const CatCommand& block);

// The eight packed-BCD digits of the set-frequency bytes, least significant
// pair first, as a frequency in 10 Hz; empty when a byte is not two decimal
// digits. `badByte` receives the number (1-4) of the first such byte.
std::optional<int> BcdFrequency(const std::array<std::uint8_t, 4>& bytes, int& badByte);

}  // namespace ft757::protocol
