#pragma once
// The XML-RPC port's methods, named as the GUI rig controller's clients call
// them: what each answers and which set each makes. A call and what was sent
// in, the answer and the blocks for the radio out; no socket here.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/xmlrpc/xmlrpc_call.h"
#include "net/xmlrpc/xmlrpc_value.h"
#include "protocol/cat_command.h"
#include "protocol/sent_state.h"

namespace ft757::net {

// What a method answers, or the set it makes.
enum class RigAnswer {
  kMethodNames, kVersion, kTransceiver, kModeNames,
  kMode, kFrequency, kVfoLetter, kSplit, kPtt,
  kBandwidthPair, kBandwidthTable, kBandwidth, kZero,
  kSetMode, kSetFrequency, kSetVfo, kSetSplit, kSetPtt,
};
// The VFO a method is about: the one selected, or A or B by name.
enum class RigVfo { kCurrent, kA, kB };

struct RigMethod {
  std::string_view name;
  RigAnswer answer;
  RigVfo vfo = RigVfo::kCurrent;
};

// Every method the port answers, in the order system.listMethods lists them.
// Any other is a fault "not available on this radio".
std::span<const RigMethod> RigMethods();

// A data mode a client set on a VFO: answered by its name while that VFO's
// mode is still the one it went out as.
struct ClientModeName {
  std::string name;
  std::uint8_t sentAs = 0;
};

// What the answers are made of: what was sent, per VFO, and the port's own
// flags. Never read from the radio.
struct RigView {
  std::array<std::int64_t, 2> frequencyHz{};  // 0 while not known
  std::array<std::optional<std::uint8_t>, 2> mode{};
  std::array<std::optional<ClientModeName>, 2> clientMode{};
  int vfo = 0;  // 0 A, 1 B
  bool split = false;
  bool ptt = false;  // a flag only: the radio has no transmit control on its CAT line
};

struct RigFault {
  int code = 0;
  std::string text;
};

struct RigOutcome {
  XmlRpcValue answer;            // when there is no fault; a set's is 0
  std::optional<RigFault> fault;
  // A set's blocks in order, whole or not at all; answered once they went out.
  std::vector<protocol::CatCommand> blocks;
  // Once the blocks went out: the VFO's mode name to remember (empty: the
  // radio's own names from now on).
  std::optional<int> modeNameVfo;
  std::optional<ClientModeName> modeName;
  std::optional<bool> ptt;  // set_ptt: the flag's new value
  // Why a set sends nothing, for the trace and the log: "rig.set_mode
  // \"ERROR\": no such mode on this radio, nothing sent".
  std::string refused;
  // The client does not show the fault to its user: the screen says it too.
  bool refusalOnScreen = false;
};

RigOutcome RunRigMethod(const MethodCall& call, const RigView& view, std::string_view version);

// The port's own flags, shared by its clients: PTT, and the data mode names
// clients set.
struct RigFlags {
  bool ptt = false;
  std::array<std::optional<ClientModeName>, 2> clientModes{};
};
// What the methods answer from: what was sent, and the port's flags.
RigView ViewOf(const protocol::SentState& sent, const RigFlags& flags);
// A set's outcome once its blocks went out (at once for a set without any).
void Apply(const RigOutcome& outcome, RigFlags& flags);

}  // namespace ft757::net
