#pragma once
// What the program last sent to the radio, as far as the blocks that went out
// tell it: the frequency and the mode of each VFO, the VFO selected and
// split. The network clients' gets are answered from it and the VFO list's
// split entry alternates by it; it is never read back from the radio.

#include <array>
#include <cstdint>
#include <optional>

#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"

namespace ft757 {

// What went to one VFO: a frequency or mode block applies to the VFO that
// was selected when it went out.
struct VfoSent {
  std::int64_t frequencyHz = 0;  // 0 while not known
  std::optional<std::uint8_t> mode;
};

struct SentState {
  // In Hz, from the bytes of the last frequency block, whichever VFO it went
  // to; 0 while not known: none went out yet, or an UP/DOWN step went out since.
  std::int64_t frequencyHz = 0;
  // The mode code of the last mode block (modes::kLsb ...); empty while none went out.
  std::optional<std::uint8_t> mode;
  int vfo = 0;  // 0 VFO A, 1 VFO B: the last one selected, A until one was
  bool split = false;
  std::array<VfoSent, 2> vfos{};  // A and B
};

// Updates the state from one block that went out whole, from the keys or from
// a client alike. A block the radio could not take changes nothing.
void RecordSent(SentState& state, const CatCommand& block);
// The same from the block's meaning, when it is decoded already.
void RecordSent(SentState& state, const BlockMeaning& meaning);

}  // namespace ft757
