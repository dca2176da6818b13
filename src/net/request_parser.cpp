#include "net/request_parser.h"

#include "net/block_sequence.h"
#include "net/capability_block.h"
#include "net/mode_names.h"
#include "net/request_values.h"

namespace ft757::net {
namespace {

using Args = std::vector<std::string>;

Answer Report(int code) {
  Answer answer;
  answer.report = true;
  answer.code = code;
  return answer;
}

Answer Values(std::vector<std::string> lines) {
  Answer answer;
  answer.lines = std::move(lines);
  return answer;
}

Answer Set(std::vector<protocol::CatCommand> blocks) {
  Answer answer = Report(reports::kOk);
  answer.blocks = std::move(blocks);
  return answer;
}

Answer Set(const protocol::CatCommand& block) { return Set(std::vector<protocol::CatCommand>{block}); }

constexpr int kVfoA = 0;
constexpr int kVfoB = 1;

// On this radio split receives on VFO A and transmits on VFO B: with split
// on, what the clients set goes to A (selected for it when B was); with it
// off, to the VFO selected.
std::vector<protocol::CatCommand> OnTheReceiveVfo(const protocol::CatCommand& block, const protocol::SentState& state) {
  return BlocksOnVfo(state.split ? kVfoA : state.vfo, state.vfo, block);
}

// The transmit VFO's set: VFO B selected, the block, VFO A selected again,
// each in turn and the rest not sent once one fails.
std::vector<protocol::CatCommand> OnVfoB(const protocol::CatCommand& block, const protocol::SentState& state) {
  return BlocksOnVfo(kVfoB, state.vfo, block);
}

// The VFO a get names ("f VFOB"), else the one selected.
int TargetVfo(const Args& args, const protocol::SentState& state) {
  if (args.size() == 1) {
    if (const std::optional<int> named = VfoNumber(args[0], state.vfo)) return *named;
  }
  return state.vfo;
}

// Plain values, or in the extended form "Key: value" lines.
Answer KeyedValues(bool extended, std::vector<std::pair<std::string, std::string>> values) {
  std::vector<std::string> lines;
  for (auto& [key, value] : values) lines.push_back(extended ? key + ": " + value : value);
  return Values(std::move(lines));
}

std::optional<protocol::CatCommand> FrequencyOf(const Args& args) {
  if (args.size() != 1) return std::nullopt;
  return FrequencyBlock(args[0]);
}

Answer SetFrequency(const Args& args, const protocol::SentState& state) {
  const std::optional<protocol::CatCommand> block = FrequencyOf(args);
  return block ? Set(OnTheReceiveVfo(*block, state)) : Report(reports::kInvalidParameter);
}

Answer SetSplitFrequency(const Args& args, const protocol::SentState& state) {
  const std::optional<protocol::CatCommand> block = FrequencyOf(args);
  return block ? Set(OnVfoB(*block, state)) : Report(reports::kInvalidParameter);
}

// The mode block of MODE [WIDTH], and the client's name for it when the
// radio has none by it; empty when the mode or the width will not do.
std::optional<protocol::CatCommand> ModeOf(const Args& args, std::string& modeName) {
  // The passband may be left out: it is then kept.
  if (args.empty() || args.size() > 2) return std::nullopt;
  const std::optional<std::uint8_t> mode = ModeCode(args[0], args.size() == 2 ? args[1] : "-1");
  if (!mode) return std::nullopt;
  if (const ClientMode* named = FindClientMode(args[0]); !named->radiosOwn) modeName = named->name;
  return protocol::ModeCommand(*mode);
}

Answer SetMode(const Args& args, const protocol::SentState& state, bool onVfoB) {
  std::string modeName;
  const std::optional<protocol::CatCommand> block = ModeOf(args, modeName);
  if (!block) return Report(reports::kInvalidParameter);
  Answer answer = Set(onVfoB ? OnVfoB(*block, state) : OnTheReceiveVfo(*block, state));
  answer.modeName = std::move(modeName);
  return answer;
}

Answer GetFrequency(bool extended, const protocol::VfoSent& vfo, std::string_view key) {
  return KeyedValues(extended, {{std::string(key), std::to_string(vfo.frequencyHz)}});
}

Answer GetMode(bool extended, const protocol::VfoSent& vfo, std::string_view prefix) {
  const std::string mode = std::string(prefix) + "Mode";
  const std::string passband = std::string(prefix) + "Passband";
  if (!vfo.mode) return KeyedValues(extended, {{mode, "None"}, {passband, "0"}});
  const std::string name = vfo.modeName.empty() ? ModeNameForClients(*vfo.mode) : vfo.modeName;
  return KeyedValues(extended, {{mode, name}, {passband, std::to_string(Passband(*vfo.mode))}});
}

Answer SetVfo(const Args& args, const protocol::SentState& state) {
  if (args.size() != 1) return Report(reports::kInvalidParameter);
  const std::optional<int> vfo = VfoNumber(args[0], state.vfo);
  if (!vfo) return Report(reports::kInvalidParameter);
  // currVFO is the VFO already selected: nothing to send.
  if (IsCurrentVfo(args[0])) return Report(reports::kOk);
  return Set(protocol::VfoCommand(static_cast<std::uint8_t>(*vfo)));
}

Answer SetSplit(const Args& args, const protocol::SentState& state) {
  // The transmit VFO is always the other one on this radio; it is checked
  // for a name, not obeyed.
  if (args.empty()) return Report(reports::kInvalidParameter);
  if (args[0] != "0" && args[0] != "1") return Report(reports::kInvalidParameter);
  if (args.size() == 2 && !VfoNumber(args[1], state.vfo)) return Report(reports::kInvalidParameter);
  return Set(protocol::SplitCommand(args[0] == "1"));
}

Answer GetSplit(bool extended, const protocol::SentState& state) {
  // With split on the radio transmits on the other VFO; with it off, on the
  // one selected.
  const int transmit = state.split ? 1 - state.vfo : state.vfo;
  return KeyedValues(extended, {{"Split", state.split ? "1" : "0"}, {"TX VFO", VfoName(transmit)}});
}

Answer VfoOperation(const Args& args) {
  if (args.size() != 1) return Report(reports::kInvalidParameter);
  if (args[0] == "UP") return Set(protocol::StepUpCommand());
  if (args[0] == "DOWN") return Set(protocol::StepDownCommand());
  return Report(reports::kInvalidParameter);
}

Answer Dispatch(const Request& request, const protocol::SentState& state) {
  const Args& args = request.args;
  const bool extended = request.extended;
  switch (request.kind) {
    case RequestKind::kSetFrequency:
      return SetFrequency(args, state);
    case RequestKind::kGetFrequency:
      return GetFrequency(extended, state.vfos[TargetVfo(args, state)], "Frequency");
    case RequestKind::kSetMode:
      return SetMode(args, state, false);
    case RequestKind::kGetMode:
      return GetMode(extended, state.vfos[TargetVfo(args, state)], "");
    case RequestKind::kSetVfo:
      return SetVfo(args, state);
    case RequestKind::kGetVfo:
      return KeyedValues(extended, {{"VFO", VfoName(state.vfo)}});
    case RequestKind::kSetSplit:
      return SetSplit(args, state);
    case RequestKind::kGetSplit:
      return GetSplit(extended, state);
    // What the radio transmits on with split: VFO B.
    case RequestKind::kSetSplitFrequency:
      return SetSplitFrequency(args, state);
    case RequestKind::kGetSplitFrequency:
      return GetFrequency(extended, state.vfos[kVfoB], "TX Frequency");
    case RequestKind::kSetSplitMode:
      return SetMode(args, state, true);
    case RequestKind::kGetSplitMode:
      return GetMode(extended, state.vfos[kVfoB], "TX ");
    case RequestKind::kVfoOperation:
      return VfoOperation(args);
    case RequestKind::kSetPtt:
    case RequestKind::kGetPtt:
      // The program has no transmit control.
      return Report(reports::kNotAvailable);
    case RequestKind::kCheckVfo:
      return KeyedValues(extended, {{"ChkVFO", "0"}});
    case RequestKind::kDumpState:
      return Values(CapabilityLines());
    case RequestKind::kGetPowerStatus:
      return KeyedValues(extended, {{"Power Status", "1"}});
    case RequestKind::kGetLockMode: {
      // Answered with its code in the plain form too, as the clients read it.
      Answer answer = KeyedValues(extended, {{"Locked", "0"}});
      answer.report = true;
      return answer;
    }
    case RequestKind::kQuit: {
      Answer answer = Report(reports::kOk);
      answer.close = true;
      return answer;
    }
    case RequestKind::kUnknown:
      return Report(reports::kNotImplemented);
    case RequestKind::kUnreadable:
      return Report(reports::kInvalidParameter);
  }
  return Report(reports::kNotImplemented);
}

// Answered in the long form with a name and a report, but for these.
bool KeepsTheShortForm(RequestKind kind) {
  // chk_vfo is answered "ChkVFO: 0" alone, as the clients expect of it;
  // the close and the unknown have no name to give.
  return kind == RequestKind::kCheckVfo || kind == RequestKind::kQuit || kind == RequestKind::kUnknown ||
         kind == RequestKind::kUnreadable;
}

}  // namespace

Answer AnswerRequest(const Request& request, const protocol::SentState& state) {
  Answer answer = Dispatch(request, state);
  if (request.extended && !KeepsTheShortForm(request.kind)) {
    answer.extended = true;
    answer.separator = request.separator;
    answer.report = true;
    answer.header = request.longName + ":";
    for (const std::string& arg : request.args) answer.header.append(" ").append(arg);
  }
  return answer;
}

std::string RenderAnswer(const Answer& answer) {
  const std::string rprt = "RPRT " + std::to_string(answer.code);
  if (!answer.extended) {
    std::string text;
    // A failed get answers with its code alone.
    if (answer.code == reports::kOk) {
      for (const std::string& line : answer.lines) text += line + "\n";
    }
    if (answer.report) text += rprt + "\n";
    return text;
  }
  std::string text = answer.header;
  if (answer.code == reports::kOk) {
    for (const std::string& line : answer.lines) text += answer.separator + line;
  }
  text += answer.separator + rprt + "\n";
  return text;
}

}  // namespace ft757::net
