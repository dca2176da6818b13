#pragma once
// From the typed line to the set-frequency command: the number read from the
// line, the tuning range, the kHz text for the status line and the packed-BCD
// parameter bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"

namespace ft757::protocol {

// The number at the start of the line in MHz, rounded to single precision:
// blanks skipped, then [sign] digits [. digits] [E|D [sign] digits], the
// exponent letter in either case. Reading stops at the first character that
// does not fit; a line without a number reads as 0. Empty when the value is
// too large for single precision.
std::optional<float> ReadNumber(std::string_view line);

// What ReadNumber makes of a line, and how much of it the number takes.
struct NumberScan {
  std::optional<float> value = 0.0f;
  std::size_t length = 0;  // characters read, the blanks before the number included
  bool hasDigits = false;  // whether there were digits before the exponent
};
NumberScan ScanNumber(std::string_view line);

// The tuning range of the transceiver, 0.15 to 29.99999 MHz, compared with
// the single-precision value exactly. A value that did not fit is outside.
bool InTuningRange(std::optional<float> mhz);

// The entry in whole kHz, halfway cases to the even neighbour.
int KiloHertz(float mhz);
// The kHz value as MHz for the status line: a leading blank, no "0" before the
// point, no trailing zeros in the fraction (" 14.25", " .15", " 30").
std::string FrequencyText(int kiloHertz);

// The entry in units of 100 Hz, from its single-precision product, halfway up.
int HundredHertz(float mhz);
// Four pairs of decimal digits, least significant first, each pair packed into
// one byte with its high digit in the high nibble; the 10 Hz digit is 0.
std::array<std::uint8_t, 4> FrequencyBytes(int hundredHertz);

struct FrequencyEntry {
  std::string text;  // for the status line
  CatCommand command;
};

// The whole way from a typed line; empty when the line is to be rejected.
std::optional<FrequencyEntry> ReadFrequencyEntry(std::string_view line);

}  // namespace ft757::protocol
