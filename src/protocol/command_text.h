#pragma once
// Commands in words, for people reading what went to the radio: the report
// of the commands given on the command line, the trace and the simulator's
// log all name a block alike.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"

namespace ft757::protocol {

// "14.25000": MHz with five decimals, the 10 Hz digit last.
std::string MegahertzText(int frequency);

// The radio's modes in words, by mode code (modes::kLsb ... modes::kFm).
inline constexpr std::array<std::string_view, 6> kModeTexts = {"LSB", "USB", "CW-W", "CW-N", "AM", "FM"};
static_assert(kModeTexts.size() == modes::kFm + 1u);

// One of kModeTexts; "mode 9" for a code the radio has no mode for.
std::string ModeText(int mode);
// 'A' for VFO 0, 'B' for VFO 1.
char VfoLetter(int vfo);
std::string OnOffText(bool on);
// The stepping rule by the name of its menu entry: "Amateurband" or "Gesamt".
std::string RuleText(bool amateurBands);

// "FREQ", "MODE", "VFO", "SPLIT", "STEP-RULE", "UP", "DOWN".
const char* CommandKeyword(CommandKind kind);
// What the command sets, in words: "14.25000 MHz", "USB", "A", "on",
// "Amateurband"; empty for a step.
std::string CommandValueText(const RadioCommand& command);
// The block in words, as the radio takes it: "FREQ 14.25000 MHz", "UP", or
// "FAULT" and why the radio could not take it.
std::string BlockWords(const CatCommand& block);
// The same for a block decoded already.
std::string MeaningWords(const BlockMeaning& meaning);
// Its bytes and its words: "00 50 42 01 0a 0d  FREQ 14.25000 MHz".
std::string BlockLine(const CatCommand& block);

// The bytes in hex, separated by single blanks: "00 50 42 01 0a 0d".
std::string HexBytes(std::span<const std::uint8_t> bytes, bool upperCase = false);

}  // namespace ft757::protocol
