#pragma once
// The record of what was sent as a few lines of text, to keep it across a
// restart: each VFO's frequency, mode and the client's name for that mode,
// the VFO selected and split, and a check over all of it. Read back only
// when every line is there, in order, within range, and the check holds;
// anything else is a damaged record and reads as none.
//
//   ft757cat sent 1
//   A 14074000 USB PKTUSB
//   B 0 - -
//   selected A
//   split 0
//   check 5a0c31e2

#include <optional>
#include <string>
#include <string_view>

#include "protocol/sent_state.h"

namespace ft757::protocol {

std::string SentStateText(const SentState& state);
std::optional<SentState> ReadSentStateText(std::string_view text);

}  // namespace ft757::protocol
