#pragma once
// What must hold for every command the frequency dialog lets through.

#include <cstdio>
#include <cstdlib>

#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"

namespace ft757::fuzz {

// A set-frequency block the radio takes: every byte 1-4 holds two decimal
// digits, and the frequency they carry lies in the tuning range (29.99998
// and a little more go out as 30 MHz, the top of it).
inline void CheckFrequencyCommand(const protocol::CatCommand& command) {
  if (command.opcode != protocol::opcodes::kSetFrequency) {
    std::fprintf(stderr, "opcode 0x%02X is not the set-frequency command\n", command.opcode);
    std::abort();
  }
  const protocol::BlockMeaning meaning = protocol::DecodeCommand(command);
  if (!meaning.command) {
    std::fprintf(stderr, "%s\n", meaning.fault.c_str());
    std::abort();
  }
}

}  // namespace ft757::fuzz
