#pragma once
// What the program last sent to the radio, as far as the blocks that went out
// tell it: the frequency and the mode of each VFO, the VFO selected and
// split. The network clients' gets are answered from it and the VFO list's
// split entry alternates by it; it is never read back from the radio.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"

namespace ft757::protocol {

// What went to one VFO: a frequency or mode block applies to the VFO that
// was selected when it went out.
struct VfoSent {
  std::int64_t frequencyHz = 0;  // 0 while not known
  std::optional<std::uint8_t> mode;  // modes::kLsb ...; empty while none went out
  // The name a client gave that mode when the radio has none of its own by
  // that name ("PKTUSB" for USB), answered in its place; empty otherwise.
  std::string modeName;

  bool operator==(const VfoSent&) const = default;
};

struct SentState {
  int vfo = 0;  // 0 VFO A, 1 VFO B: the last one selected, A until one was
  bool split = false;
  std::array<VfoSent, 2> vfos{};  // A and B

  VfoSent& Selected() { return vfos[vfo == 1 ? 1 : 0]; }
  const VfoSent& Selected() const { return vfos[vfo == 1 ? 1 : 0]; }
  bool operator==(const SentState&) const = default;
};

// Updates the state from one block that went out whole, from the keys or from
// a client alike, with the client's name of the mode for a mode block
// (empty: the radio's own). A block the radio could not take changes
// nothing.
void RecordSent(SentState& state, const CatCommand& block, std::string_view modeName = {});
// The same from the block's meaning, when it is decoded already.
void RecordSent(SentState& state, const BlockMeaning& meaning, std::string_view modeName = {});

}  // namespace ft757::protocol
