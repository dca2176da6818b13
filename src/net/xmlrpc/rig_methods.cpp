/*
 * Answers a named call as a plain step from call and view to outcome. RunRigMethod finds the name
 * in a table, settles which VFO is meant and either answers from the view or has a set function
 * check the first value and build blocks. No flag changes until the caller passes the outcome to
 * Apply, which updates the flags that ViewOf puts into the next view. A new method therefore needs
 * a table row, and a new kind of answer a case in the switch, plus a place in IsSet if it reads a
 * parameter.
 */
#include "net/xmlrpc/rig_methods.h"

#include "net/block_sequence.h"
#include "net/request_values.h"
#include "net/same_letters.h"
#include "net/xmlrpc/xml_tree.h"
#include "net/xmlrpc/xmlrpc_answer.h"

namespace ft757::net {
namespace {

namespace modes = protocol::modes;

constexpr std::string_view kTransceiver = "FT-757GXII";

// A row without a VFO is about the selected one. The kZero rows are answered with a constant 0,
// whatever was sent.
constexpr RigMethod kMethods[] = {
    {"system.listMethods", RigAnswer::kMethodNames},
    {"main.get_version", RigAnswer::kVersion},
    {"rig.get_xcvr", RigAnswer::kTransceiver},
    {"rig.get_modes", RigAnswer::kModeNames},
    {"rig.get_mode", RigAnswer::kMode},
    {"rig.get_modeA", RigAnswer::kMode, RigVfo::kA},
    {"rig.get_modeB", RigAnswer::kMode, RigVfo::kB},
    {"rig.set_mode", RigAnswer::kSetMode},
    {"rig.set_modeA", RigAnswer::kSetMode, RigVfo::kA},
    {"rig.set_modeB", RigAnswer::kSetMode, RigVfo::kB},
    {"rig.get_vfo", RigAnswer::kFrequency},
    {"rig.get_vfoA", RigAnswer::kFrequency, RigVfo::kA},
    {"rig.get_vfoB", RigAnswer::kFrequency, RigVfo::kB},
    {"rig.set_vfo", RigAnswer::kSetFrequency},
    {"rig.set_vfoA", RigAnswer::kSetFrequency, RigVfo::kA},
    {"rig.set_vfoB", RigAnswer::kSetFrequency, RigVfo::kB},
    {"rig.get_AB", RigAnswer::kVfoLetter},
    {"rig.set_AB", RigAnswer::kSetVfo},
    {"rig.get_split", RigAnswer::kSplit},
    {"rig.set_split", RigAnswer::kSetSplit},
    {"rig.get_ptt", RigAnswer::kPtt},
    {"rig.set_ptt", RigAnswer::kSetPtt},
    {"rig.get_bw", RigAnswer::kBandwidthPair},
    {"rig.get_bws", RigAnswer::kBandwidthTable},
    {"rig.get_bwA", RigAnswer::kBandwidth, RigVfo::kA},
    {"rig.get_bwB", RigAnswer::kBandwidth, RigVfo::kB},
    {"rig.get_smeter", RigAnswer::kZero},
    {"rig.get_pwrmeter", RigAnswer::kZero},
    {"rig.get_notch", RigAnswer::kZero},
    {"rig.get_power", RigAnswer::kZero},
    {"rig.get_volume", RigAnswer::kZero},
    {"rig.get_rfgain", RigAnswer::kZero},
    {"rig.get_micgain", RigAnswer::kZero},
};

// The mode names the port offers ("LSB" ... "DATA-L"), in rig.get_modes'
// order, and the mode each goes out as.
struct RigMode {
  std::string_view name;
  std::uint8_t code;
  bool data = false;  // DATA-U and DATA-L: the radio has no data modes, data goes out on USB and LSB
};

// CW is the wide filter: the rig library knows CW, not CW-W.
constexpr RigMode kModes[] = {
    {"LSB", modes::kLsb},     {"USB", modes::kUsb},          {"CW", modes::kCwWide},
    {"CW-N", modes::kCwNarrow}, {"AM", modes::kAm},          {"FM", modes::kFm},
    {"DATA-U", modes::kUsb, true}, {"DATA-L", modes::kLsb, true},
};

const RigMethod* FindMethod(std::string_view name) {
  for (const RigMethod& method : kMethods) {
    // Exact, unlike the mode names: "Rig.get_vfo" is not found.
    if (method.name == name) return &method;
  }
  return nullptr;
}

const RigMode* FindMode(std::string_view name) {
  for (const RigMode& mode : kModes) {
    if (SameLetters(mode.name, name)) return &mode;
  }
  return nullptr;
}

int VfoOf(RigVfo vfo, const RigView& view) {
  switch (vfo) {
    case RigVfo::kA: return 0;
    case RigVfo::kB: return 1;
    case RigVfo::kCurrent: break;
  }
  // Used as an index into the view's arrays of two, so view.vfo has to be 0 or 1.
  return view.vfo;
}

std::string ModeAnswer(const RigView& view, int vfo) {
  const std::optional<std::uint8_t>& mode = view.mode[static_cast<std::size_t>(vfo)];
  if (!mode) return {};
  const std::optional<ClientModeName>& named = view.clientMode[static_cast<std::size_t>(vfo)];
  // The client's name is answered only while the mode last sent is the one it was set with: after
  // DATA-U went out as USB, an LSB block from elsewhere makes this answer LSB.
  if (named && named->sentAs == *mode) return named->name;
  for (const RigMode& entry : kModes) {
    // Data rows are skipped: a bare modes::kUsb reads as USB, and DATA-U comes only from a
    // client's name above.
    if (entry.code == *mode && !entry.data) return std::string(entry.name);
  }
  return {};
}

std::string BandwidthAnswer(const RigView& view, int vfo) {
  const std::optional<std::uint8_t>& mode = view.mode[static_cast<std::size_t>(vfo)];
  // Without a mode there is no passband to name, and the text is "0".
  return std::to_string(mode ? Passband(*mode) : 0);
}

std::vector<protocol::CatCommand> OnVfo(int vfo, const RigView& view, const protocol::CatCommand& block) {
  return BlocksOnVfo(vfo, view.vfo, block);
}

std::string Quoted(const XmlRpcValue& value) { return "\"" + value.text + "\""; }

RigOutcome Fault(int code, std::string text) {
  RigOutcome outcome;
  outcome.fault = RigFault{code, std::move(text)};
  return outcome;
}

// A set that sends nothing: a fault, and the reason for the trace and the log.
RigOutcome Refuse(std::string_view method, const XmlRpcValue& param, std::string why) {
  RigOutcome outcome = Fault(faults::kBadParameters, why);
  // Gives, for the value C: rig.set_AB "C": the VFO is A or B, nothing sent.
  outcome.refused = std::string(method) + " " + Quoted(param) + ": " + why + ", nothing sent";
  return outcome;
}

RigOutcome Answer(XmlRpcValue value) {
  RigOutcome outcome;
  outcome.answer = std::move(value);
  return outcome;
}

RigOutcome Sets(std::vector<protocol::CatCommand> blocks) {
  RigOutcome outcome = Answer(XmlRpcValue::Int(0));
  outcome.blocks = std::move(blocks);
  return outcome;
}

RigOutcome SetMode(const RigMethod& method, const XmlRpcValue& param, const RigView& view) {
  const RigMode* mode = FindMode(WithoutBlanks(param.text));
  // The rig library sends "ERROR" for a mode it could not name.
  if (mode == nullptr) return Refuse(method.name, param, "no such mode on this radio");
  const int vfo = VfoOf(method.vfo, view);
  RigOutcome outcome = Sets(OnVfo(vfo, view, protocol::ModeCommand(mode->code)));
  // Set for plain modes as well, with modeName left empty, so that Apply forgets an older data
  // name. DATA-U and USB go out with the same code; without this a client that changed from DATA-U
  // to USB would still be answered DATA-U.
  outcome.modeNameVfo = vfo;
  if (mode->data) outcome.modeName = ClientModeName{std::string(mode->name), mode->code};
  return outcome;
}

RigOutcome SetFrequency(const RigMethod& method, const XmlRpcValue& param, const RigView& view) {
  std::optional<protocol::CatCommand> block;
  // A value of another type leaves block empty and is refused like a bad number.
  if (param.type == XmlRpcValue::Type::kDouble || param.type == XmlRpcValue::Type::kInt ||
      param.type == XmlRpcValue::Type::kString) {
    std::string_view hz = WithoutBlanks(param.text);
    // One leading plus is dropped: "+14250000" is passed on as "14250000".
    if (!hz.empty() && hz.front() == '+') hz.remove_prefix(1);
    block = FrequencyBlock(hz);
  }
  // The next get answers the frequency last sent, so the client redraws.
  if (!block) return Refuse(method.name, param, "not a frequency of 0.15-30 MHz in Hz");
  return Sets(OnVfo(VfoOf(method.vfo, view), view, *block));
}

RigOutcome SetVfo(const RigMethod& method, const XmlRpcValue& param) {
  const std::string_view letter = WithoutBlanks(param.text);
  // The letter is taken in either case. The block selects the VFO outright, so the view is not
  // needed.
  if (SameLetters(letter, "A")) return Sets({protocol::VfoCommand(0)});
  if (SameLetters(letter, "B")) return Sets({protocol::VfoCommand(1)});
  return Refuse(method.name, param, "the VFO is A or B");
}

RigOutcome SetSplit(const RigMethod& method, const XmlRpcValue& param) {
  const std::optional<long long> on = WholeNumber(param);
  // Stricter than PTT: 2 is refused here, not taken as on.
  if (!on || (*on != 0 && *on != 1)) {
    // The clients do not show a fault of this one: with split meant on, the
    // program would transmit on VFO A without a warning.
    RigOutcome outcome = Refuse(method.name, param, "split is 0 (off) or 1 (on)");
    outcome.refusalOnScreen = true;
    return outcome;
  }
  return Sets({protocol::SplitCommand(*on == 1)});
}

RigOutcome SetPtt(const RigMethod& method, const XmlRpcValue& param) {
  const std::optional<long long> on = WholeNumber(param);
  if (!on) return Refuse(method.name, param, "PTT is 0 or 1");
  // No blocks: PTT is a flag of this port, and the new value waits in the outcome until Apply
  // stores it.
  RigOutcome outcome = Answer(XmlRpcValue::Int(0));
  outcome.ptt = *on != 0;
  return outcome;
}

std::vector<std::string> MethodNames() {
  std::vector<std::string> names;
  for (const RigMethod& method : kMethods) names.emplace_back(method.name);
  return names;
}

std::vector<std::string> ModeNames() {
  std::vector<std::string> names;
  for (const RigMode& mode : kModes) names.emplace_back(mode.name);
  return names;
}

// RunRigMethod uses this to make sure there is a first parameter. A set kind left out here would
// read params[0] of an empty list when a client sends no value.
bool IsSet(RigAnswer answer) {
  return answer == RigAnswer::kSetMode || answer == RigAnswer::kSetFrequency || answer == RigAnswer::kSetVfo ||
         answer == RigAnswer::kSetSplit || answer == RigAnswer::kSetPtt;
}

}  // namespace

std::span<const RigMethod> RigMethods() { return kMethods; }

RigOutcome RunRigMethod(const MethodCall& call, const RigView& view, std::string_view version) {
  const RigMethod* method = FindMethod(call.name);
  if (method == nullptr) return Fault(faults::kNotAvailable, "not available on this radio");
  const int vfo = VfoOf(method->vfo, view);
  // Checked once for all sets, before the switch: its cases may then read params[0]. Further
  // values are ignored.
  if (IsSet(method->answer) && call.params.empty()) {
    RigOutcome outcome = Fault(faults::kBadParameters, call.name + " needs a value");
    outcome.refused = call.name + " without a value: nothing sent";
    // Only a missing split value is also put on the screen, as with a bad one in SetSplit.
    outcome.refusalOnScreen = method->answer == RigAnswer::kSetSplit;
    return outcome;
  }
  switch (method->answer) {
    case RigAnswer::kMethodNames: return Answer(XmlRpcValue::Strings(MethodNames()));
    case RigAnswer::kVersion: return Answer(XmlRpcValue::String(std::string(version)));
    case RigAnswer::kTransceiver: return Answer(XmlRpcValue::String(std::string(kTransceiver)));
    case RigAnswer::kModeNames: return Answer(XmlRpcValue::Strings(ModeNames()));
    case RigAnswer::kMode: return Answer(XmlRpcValue::String(ModeAnswer(view, vfo)));
    case RigAnswer::kFrequency:
      // Answered as text, not as a number: 14250000 Hz is "14250000", and a frequency not known is
      // "0".
      return Answer(XmlRpcValue::String(std::to_string(view.frequencyHz[static_cast<std::size_t>(vfo)])));
    case RigAnswer::kVfoLetter: return Answer(XmlRpcValue::String(view.vfo == 0 ? "A" : "B"));
    case RigAnswer::kSplit: return Answer(XmlRpcValue::Int(view.split ? 1 : 0));
    case RigAnswer::kPtt: return Answer(XmlRpcValue::Int(view.ptt ? 1 : 0));
    case RigAnswer::kBandwidthPair: return Answer(XmlRpcValue::Strings({BandwidthAnswer(view, vfo), ""}));
    case RigAnswer::kBandwidthTable:
      // An array holding one array: a table with a single row, the same for each mode.
      return Answer(XmlRpcValue::Array({XmlRpcValue::Strings({"Bandwidth", "NONE"})}));
    case RigAnswer::kBandwidth: return Answer(XmlRpcValue::String(BandwidthAnswer(view, vfo)));
    case RigAnswer::kZero: return Answer(XmlRpcValue::Int(0));
    case RigAnswer::kSetMode: return SetMode(*method, call.params[0], view);
    case RigAnswer::kSetFrequency: return SetFrequency(*method, call.params[0], view);
    case RigAnswer::kSetVfo: return SetVfo(*method, call.params[0]);
    case RigAnswer::kSetSplit: return SetSplit(*method, call.params[0]);
    case RigAnswer::kSetPtt: return SetPtt(*method, call.params[0]);
  }
  // Reached only with a value outside the enumeration, as each kind returns above.
  return Fault(faults::kNotAvailable, "not available on this radio");
}

// Copies everything, so a view does not follow later changes: make a new one once blocks went out
// or Apply ran.
RigView ViewOf(const protocol::SentState& sent, const RigFlags& flags) {
  RigView view;
  view.vfo = sent.vfo;
  view.split = sent.split;
  for (std::size_t vfo = 0; vfo < 2; ++vfo) {
    view.frequencyHz[vfo] = sent.vfos[vfo].frequencyHz;
    view.mode[vfo] = sent.vfos[vfo].mode;
  }
  view.clientMode = flags.clientModes;
  view.ptt = flags.ptt;
  return view;
}

void Apply(const RigOutcome& outcome, RigFlags& flags) {
  // A refused set must leave the flags as they were.
  if (outcome.fault) return;
  if (outcome.ptt) flags.ptt = *outcome.ptt;
  // Assigns even an empty modeName, which is how a plain mode wipes the data name. A call that set
  // no mode has no modeNameVfo and leaves both names alone.
  if (outcome.modeNameVfo) flags.clientModes[static_cast<std::size_t>(*outcome.modeNameVfo)] = outcome.modeName;
}

}  // namespace ft757::net
