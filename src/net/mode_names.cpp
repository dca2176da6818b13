/*
 * Keeps the fixed table of mode names a client may use, given out whole or searched by name.
 */
#include "net/mode_names.h"

#include "net/same_letters.h"
#include "protocol/cat_command.h"

namespace ft757::net {
namespace {

namespace modes = protocol::modes;

// Several names may share a mode, as USB, PKTUSB and RTTYR do; each mode used here has exactly one
// entry marked true.
constexpr ClientMode kClientModes[] = {
    {"USB", modes::kUsb, true},     {"LSB", modes::kLsb, true},     {"CW", modes::kCwWide, true},
    {"AM", modes::kAm, true},       {"FM", modes::kFm, true},
    {"PKTUSB", modes::kUsb, false}, {"PKTLSB", modes::kLsb, false}, {"PKTFM", modes::kFm, false},
    {"PKTAM", modes::kAm, false},   {"RTTY", modes::kLsb, false},   {"RTTYR", modes::kUsb, false},
    {"CWR", modes::kCwWide, false},
};

}  // namespace

std::span<const ClientMode> ClientModes() { return kClientModes; }

// The pointer leads into the static table, so it stays good; an unknown name gives null.
const ClientMode* FindClientMode(std::string_view name) {
  for (const ClientMode& mode : kClientModes) {
    if (SameLetters(mode.name, name)) return &mode;
  }
  return nullptr;
}

}  // namespace ft757::net
