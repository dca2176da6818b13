#pragma once
// The mode names the clients use, and the radio's mode each goes out as.
// The FT-757 GXII has no data modes: data goes over USB or LSB, RTTY over
// its conventional sideband, and the reversed modes over the plain ones.
// A client that set a data mode is answered with the name it set, so that
// it does not fight its own setting; the block is the radio's mode's.

#include <cstdint>
#include <span>
#include <string_view>

namespace ft757::net {

struct ClientMode {
  std::string_view name;  // as the protocol spells it
  std::uint8_t mode;      // modes::kUsb ...; CW here is the wide filter, the passband picks
  bool radiosOwn;         // the radio has this mode by this name
};

// Every name, the radio's own first, then the mapped ones in the order the
// README shows them.
std::span<const ClientMode> ClientModes();

// The entry for a name, letters in either case; null for a mode this radio
// cannot stand in for.
const ClientMode* FindClientMode(std::string_view name);

}  // namespace ft757::net
