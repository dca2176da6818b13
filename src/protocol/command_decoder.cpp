/*
 * Turns a command block into a radio command or a fault text. The opcode picks the path:
 * set-frequency unpacks all four parameter bytes and checks the range, while the other opcodes are
 * looked up in a table that holds the highest value byte 4 may have. The first check that fails
 * ends the decoding, so a block yields either a command or one fault.
 */
#include "protocol/command_decoder.h"

#include <cstdio>

#include "protocol/command_text.h"

namespace ft757::protocol {
namespace {

std::string Hex(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Both halves of the byte must be 0-9: 0x39 passes, 0x3A does not.
bool IsBcd(std::uint8_t byte) { return (byte >> 4) <= 9 && (byte & 0x0F) <= 9; }

struct Opcode {
  std::uint8_t code;
  CommandKind kind;
  const char* name;  // for fault texts
  int highestValue;  // parameter byte 4 runs from 0 to this
  // Ends the fault text, as in "set mode: byte 4 is 0x06, not a mode code".
  const char* valueName;
};

// Every command but set-frequency carries one small value in byte 4.
constexpr Opcode kValueOpcodes[] = {
    {opcodes::kSetMode, CommandKind::kSetMode, "set mode", modes::kFm, "a mode code"},
    {opcodes::kSelectVfo, CommandKind::kSelectVfo, "select VFO", 1, "a VFO (0 A, 1 B)"},
    {opcodes::kSplit, CommandKind::kSplit, "split", 1, "off or on (0 or 1)"},
    {opcodes::kSteppingRule, CommandKind::kSteppingRule, "stepping rule", 1, "a rule (0 or 1)"},
    {opcodes::kStepUp, CommandKind::kStepUp, "step up", 0, "0"},
    {opcodes::kStepDown, CommandKind::kStepDown, "step down", 0, "0"},
};

BlockMeaning Fault(std::string text) { return {std::nullopt, std::move(text)}; }

BlockMeaning DecodeFrequency(const CatCommand& block) {
  // Set only when the digits are refused, and then 1-4, so the index below, one less, stays within
  // the block.
  int badByte = 0;
  const std::optional<int> frequency = BcdFrequency(block.parameters, badByte);
  if (!frequency) {
    return Fault("set frequency: byte " + std::to_string(badByte) + " is " +
                 Hex(block.parameters[static_cast<std::size_t>(badByte - 1)]) + ", not two decimal digits");
  }
  // Both limits are themselves accepted.
  if (*frequency < kLowestFrequency || *frequency > kHighestFrequency) {
    return Fault("set frequency: " + MegahertzText(*frequency) + " MHz is outside " +
                 MegahertzText(kLowestFrequency) + "-" + MegahertzText(kHighestFrequency) + " MHz");
  }
  return {RadioCommand{CommandKind::kSetFrequency, *frequency}, {}};
}

BlockMeaning DecodeValue(const CatCommand& block, const Opcode& opcode) {
  const auto& p = block.parameters;
  if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", p[0], p[1], p[2]);
    return Fault(std::string(opcode.name) + ": bytes 1-3 are " + text + ", not 00 00 00");
  }
  if (p[3] > opcode.highestValue) {
    return Fault(std::string(opcode.name) + ": byte 4 is " + Hex(p[3]) + ", not " + opcode.valueName);
  }
  return {RadioCommand{opcode.kind, p[3]}, {}};
}

}  // namespace

std::optional<int> BcdFrequency(const std::array<std::uint8_t, 4>& bytes, int& badByte) {
  // Checked in transmission order and before any arithmetic, so the byte reported is the first bad
  // one on the wire.
  for (int i = 0; i < 4; ++i) {
    if (!IsBcd(bytes[static_cast<std::size_t>(i)])) {
      badByte = i + 1;
      return std::nullopt;
    }
  }
  int frequency = 0;
  // The most significant pair travels last.
  for (int i = 3; i >= 0; --i) {
    const std::uint8_t byte = bytes[static_cast<std::size_t>(i)];
    // Bytes 50 42 41 01 are read from the end: 1, 141, 14142, then 1414250, which is 14.14250 MHz.
    // Eight digits at most, so an int holds it.
    frequency = frequency * 100 + 10 * (byte >> 4) + (byte & 0x0F);
  }
  return frequency;
}

BlockMeaning DecodeCommand(const CatCommand& block) {
  if (block.opcode == opcodes::kSetFrequency) return DecodeFrequency(block);
  for (const Opcode& opcode : kValueOpcodes) {
    if (opcode.code == block.opcode) return DecodeValue(block, opcode);
  }
  return Fault("unknown opcode " + Hex(block.opcode));
}

}  // namespace ft757::protocol
