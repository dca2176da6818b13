#pragma once
// What must hold for every command the frequency dialog lets through.

#include <cstdio>
#include <cstdlib>

#include "protocol/cat_command.h"

namespace ft757::fuzz {

inline bool TwoDecimalDigits(std::uint8_t byte) { return (byte >> 4) <= 9 && (byte & 0x0F) <= 9; }

// Every byte 1-4 holds two decimal digits, and the frequency they carry lies
// in the tuning range (29.99998 and a little more go out as 30 MHz).
inline void CheckFrequencyCommand(const CatCommand& command) {
  if (command.opcode != opcodes::kSetFrequency) {
    std::fprintf(stderr, "opcode 0x%02X is not the set-frequency command\n", command.opcode);
    std::abort();
  }
  long tenHertz = 0;
  for (int i = 3; i >= 0; --i) {
    const std::uint8_t byte = command.parameters[static_cast<std::size_t>(i)];
    if (!TwoDecimalDigits(byte)) {
      std::fprintf(stderr, "parameter byte %d is 0x%02X, not two decimal digits\n", i + 1, byte);
      std::abort();
    }
    tenHertz = tenHertz * 100 + (byte >> 4) * 10 + (byte & 0x0F);
  }
  if (tenHertz < 15000 || tenHertz > 3000000) {
    std::fprintf(stderr, "frequency %ld0 Hz is outside the tuning range\n", tenHertz);
    std::abort();
  }
}

}  // namespace ft757::fuzz
