#pragma once
// The five-byte command block of the CAT interface and every command the
// program sends: one definition for the screen program, the commands given on
// the command line, the trace and the simulator, so that they never disagree.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace ft757::protocol {

struct CatCommand {
  std::array<std::uint8_t, 4> parameters{};  // in transmission order
  std::uint8_t opcode = 0;
  friend constexpr bool operator==(const CatCommand&, const CatCommand&) = default;
};

inline constexpr std::uint8_t kLineEnd = 0x0D;
inline constexpr int kCommandBytes = 6;

namespace opcodes {
inline constexpr std::uint8_t kSplit = 0x01;
inline constexpr std::uint8_t kSelectVfo = 0x05;
inline constexpr std::uint8_t kStepUp = 0x07;
inline constexpr std::uint8_t kStepDown = 0x08;
inline constexpr std::uint8_t kSetFrequency = 0x0A;
inline constexpr std::uint8_t kSetMode = 0x0C;
inline constexpr std::uint8_t kSteppingRule = 0x0D;
}  // namespace opcodes

// Mode codes of the set-mode command (parameter byte 4).
namespace modes {
inline constexpr std::uint8_t kLsb = 0;
inline constexpr std::uint8_t kUsb = 1;
inline constexpr std::uint8_t kCwWide = 2;
inline constexpr std::uint8_t kCwNarrow = 3;
inline constexpr std::uint8_t kAm = 4;
inline constexpr std::uint8_t kFm = 5;
}  // namespace modes

// The six bytes on the wire: the parameters, the opcode, a carriage return.
constexpr std::array<std::uint8_t, kCommandBytes> CommandBytes(const CatCommand& command) {
  return {command.parameters[0], command.parameters[1], command.parameters[2],
          command.parameters[3], command.opcode,        kLineEnd};
}

// Six bytes that end in the line end, back into the block they carry; empty
// for anything else.
constexpr std::optional<CatCommand> ReadBlock(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != static_cast<std::size_t>(kCommandBytes) || bytes[5] != kLineEnd) return std::nullopt;
  return CatCommand{{bytes[0], bytes[1], bytes[2], bytes[3]}, bytes[4]};
}

// The commands with one value in parameter byte 4 and zeros before it.
constexpr CatCommand ParameterCommand(std::uint8_t value, std::uint8_t opcode) {
  return CatCommand{{0, 0, 0, value}, opcode};
}
constexpr CatCommand ModeCommand(std::uint8_t mode) { return ParameterCommand(mode, opcodes::kSetMode); }
// vfo 0 is VFO A, 1 is VFO B.
constexpr CatCommand VfoCommand(std::uint8_t vfo) { return ParameterCommand(vfo, opcodes::kSelectVfo); }
constexpr CatCommand SplitCommand(bool on) { return ParameterCommand(on ? 1 : 0, opcodes::kSplit); }
// amateurBands true limits the steps to the amateur bands; false, plain 500 kHz steps.
constexpr CatCommand SteppingRuleCommand(bool amateurBands) {
  return ParameterCommand(amateurBands ? 1 : 0, opcodes::kSteppingRule);
}
constexpr CatCommand StepUpCommand() { return ParameterCommand(0, opcodes::kStepUp); }
constexpr CatCommand StepDownCommand() { return ParameterCommand(0, opcodes::kStepDown); }
// The four packed-BCD bytes of a frequency (see protocol/frequency.h).
constexpr CatCommand FrequencyCommand(const std::array<std::uint8_t, 4>& bcd) {
  return CatCommand{bcd, opcodes::kSetFrequency};
}

}  // namespace ft757::protocol
