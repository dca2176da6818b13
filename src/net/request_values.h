#pragma once
// The values of the control port's requests and answers: a frequency in Hz,
// the mode names and passbands, the VFO names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"

namespace ft757::net {

// HZ as an integer or a decimal ("7074000", "7074000.000000"), taken as
// HZ/1e6 MHz written as a decimal, the way a frequency word given with
// --send is taken: the same rounding to 100 Hz, the same range. Empty when
// malformed or out of range.
std::optional<CatCommand> FrequencyBlock(std::string_view hz);

// USB, LSB, AM, FM; CW with a passband of 1-800 Hz is CW-N, with 0 (the
// client's normal), -1 (keep) or wider CW-W. `passband` an integer; empty
// when the mode or the passband will not do.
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
