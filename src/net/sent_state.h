#pragma once
// What the program last sent to the radio, as far as the blocks that went out
// tell it: the frequency, the mode, the VFO and split. The network clients'
// gets are answered from it; it is never read back from the radio.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"

namespace ft757 {

struct SentState {
  // In Hz, from the bytes of the last frequency block; 0 while not known:
  // none went out yet, or an UP/DOWN step went out since.
  std::int64_t frequencyHz = 0;
  // The mode code of the last mode block (modes::kLsb ...); empty while none went out.
  std::optional<std::uint8_t> mode;
  // The name a client gave that mode when the radio has none of its own by
  // that name ("PKTUSB" for USB), answered in its place; empty otherwise.
  std::string modeName;
  int vfo = 0;  // 0 VFO A, 1 VFO B: the last one selected, A until one was
  bool split = false;
};

// Updates the state from one block that went out whole, from the keys or from
// a client alike, with the client's name of the mode for a mode block
// (empty: the radio's own). A block the radio could not take changes
// nothing.
void RecordSent(SentState& state, const CatCommand& block, std::string_view modeName = {});

}  // namespace ft757
