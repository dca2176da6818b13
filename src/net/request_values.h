#pragma once
// The values of the control port's requests and answers: a frequency in Hz,
// a passband, the mode names and passbands, the VFO names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"

namespace ft757::net {

// HZ as the clients write it: digits with an optional decimal point, an
// optional leading +, an optional exponent ("7074000", "7074000.000000",
// "1.4074e7", "+14074000", leading zeros to any length). It is taken as
// HZ/1e6 MHz exactly, the way a frequency word given with --send is taken:
// the same rounding to 100 Hz, the same range. Empty when malformed (nan,
// inf, hex, a comma, nothing) or out of range.
std::optional<protocol::CatCommand> FrequencyBlock(std::string_view hz);

// A passband in Hz written as a number ("2400", "2400.5", "+2400",
// "2400.000000", "-1"); empty when it is none.
std::optional<double> ReadPassband(std::string_view text);

// The radio's mode for a client's mode name and passband: its own modes,
// and the data and reversed modes it lacks mapped onto the mode their
// signal uses (see mode_names.h). CW and CWR with a passband of more than 0
// up to 800 Hz are CW-N; with 0 (the client's normal), -1 (keep) or wider
// CW-W. Empty when the mode or the passband will not do.
std::optional<std::uint8_t> ModeCode(std::string_view mode, std::string_view passband);

// "USB", "LSB", "CW", "AM", "FM" and the nominal passband in Hz.
std::string ModeNameForClients(std::uint8_t mode);
int Passband(std::uint8_t mode);

// VFOA or Main 0, VFOB or Sub 1, currVFO `current`; empty for other names.
std::optional<int> VfoNumber(std::string_view name, int current);
bool IsCurrentVfo(std::string_view name);
// "VFOA", "VFOB".
std::string VfoName(int vfo);

}  // namespace ft757::net
