#include "net/request_parser.h"

#include "net/capability_block.h"
#include "net/request_values.h"

namespace ft757::net {
namespace {

enum class Request {
  kSetFrequency, kGetFrequency, kSetMode, kGetMode, kSetVfo, kGetVfo, kSetSplit, kGetSplit,
  kVfoOperation, kSetPtt, kGetPtt, kCheckVfo, kDumpState, kGetPowerStatus, kGetLockMode, kQuit,
};

struct RequestName {
  char shortName;  // 0: the long form only
  std::string_view longName;
  Request request;
};

constexpr RequestName kRequests[] = {
    {'F', "set_freq", Request::kSetFrequency},
    {'f', "get_freq", Request::kGetFrequency},
    {'M', "set_mode", Request::kSetMode},
    {'m', "get_mode", Request::kGetMode},
    {'V', "set_vfo", Request::kSetVfo},
    {'v', "get_vfo", Request::kGetVfo},
    {'S', "set_split_vfo", Request::kSetSplit},
    {'s', "get_split_vfo", Request::kGetSplit},
    {'G', "vfo_op", Request::kVfoOperation},
    {'T', "set_ptt", Request::kSetPtt},
    {'t', "get_ptt", Request::kGetPtt},
    {0, "chk_vfo", Request::kCheckVfo},
    {0, "dump_state", Request::kDumpState},
    {0, "get_powerstat", Request::kGetPowerStatus},
    {0, "get_lock_mode", Request::kGetLockMode},
    {'q', "quit", Request::kQuit},
    {'Q', "quit", Request::kQuit},
};

const RequestName* FindRequest(std::string_view word) {
  for (const RequestName& name : kRequests) {
    const bool shortForm = word.size() == 1 && word[0] == name.shortName;
    const bool longForm = word.size() > 1 && word[0] == '\\' && word.substr(1) == name.longName;
    if (shortForm || longForm) return &name;
  }
  return nullptr;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

bool Printable(std::string_view line) {
  for (char ch : line) {
    if (ch < 0x20 || ch > 0x7E) return false;
  }
  return true;
}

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

Answer Set(const CatCommand& block) {
  Answer answer = Report(reports::kOk);
  answer.block = block;
  return answer;
}

// Plain values, or in the extended form "Key: value" lines.
Answer KeyedValues(bool extended, std::vector<std::pair<std::string, std::string>> values) {
  std::vector<std::string> lines;
  for (auto& [key, value] : values) lines.push_back(extended ? key + ": " + value : value);
  return Values(std::move(lines));
}

Answer SetFrequency(const std::vector<std::string_view>& args) {
  if (args.size() != 1) return Report(reports::kInvalidParameter);
  const std::optional<CatCommand> block = FrequencyBlock(args[0]);
  return block ? Set(*block) : Report(reports::kInvalidParameter);
}

Answer SetMode(const std::vector<std::string_view>& args) {
  // The passband may be left out: it is then kept.
  if (args.empty() || args.size() > 2) return Report(reports::kInvalidParameter);
  const std::optional<std::uint8_t> mode = ModeCode(args[0], args.size() == 2 ? args[1] : "-1");
  return mode ? Set(ModeCommand(*mode)) : Report(reports::kInvalidParameter);
}

Answer SetVfo(const std::vector<std::string_view>& args, const SentState& state) {
  if (args.size() != 1) return Report(reports::kInvalidParameter);
  const std::optional<int> vfo = VfoNumber(args[0], state.vfo);
  if (!vfo) return Report(reports::kInvalidParameter);
  // currVFO is the VFO already selected: nothing to send.
  if (IsCurrentVfo(args[0])) return Report(reports::kOk);
  return Set(VfoCommand(static_cast<std::uint8_t>(*vfo)));
}

Answer SetSplit(const std::vector<std::string_view>& args, const SentState& state) {
  // The transmit VFO is always the other one on this radio; it is checked
  // for a name, not obeyed.
  if (args.empty() || args.size() > 2) return Report(reports::kInvalidParameter);
  if (args[0] != "0" && args[0] != "1") return Report(reports::kInvalidParameter);
  if (args.size() == 2 && !VfoNumber(args[1], state.vfo)) return Report(reports::kInvalidParameter);
  return Set(SplitCommand(args[0] == "1"));
}

Answer VfoOperation(const std::vector<std::string_view>& args) {
  if (args.size() != 1) return Report(reports::kInvalidParameter);
  if (args[0] == "UP") return Set(StepUpCommand());
  if (args[0] == "DOWN") return Set(StepDownCommand());
  return Report(reports::kInvalidParameter);
}

Answer Dispatch(Request request, const std::vector<std::string_view>& args, const SentState& state, bool extended) {
  switch (request) {
    case Request::kSetFrequency:
      return SetFrequency(args);
    case Request::kGetFrequency:
      return KeyedValues(extended, {{"Frequency", std::to_string(state.frequencyHz)}});
    case Request::kSetMode:
      return SetMode(args);
    case Request::kGetMode:
      if (!state.mode) return KeyedValues(extended, {{"Mode", "None"}, {"Passband", "0"}});
      return KeyedValues(extended,
                         {{"Mode", ModeNameForClients(*state.mode)}, {"Passband", std::to_string(Passband(*state.mode))}});
    case Request::kSetVfo:
      return SetVfo(args, state);
    case Request::kGetVfo:
      return KeyedValues(extended, {{"VFO", VfoName(state.vfo)}});
    case Request::kSetSplit:
      return SetSplit(args, state);
    case Request::kGetSplit:
      return KeyedValues(extended, {{"Split", state.split ? "1" : "0"}, {"TX VFO", VfoName(1 - state.vfo)}});
    case Request::kVfoOperation:
      return VfoOperation(args);
    case Request::kSetPtt:
    case Request::kGetPtt:
      // The program has no transmit control.
      return Report(reports::kNotAvailable);
    case Request::kCheckVfo:
      return KeyedValues(extended, {{"ChkVFO", "0"}});
    case Request::kDumpState:
      return Values(CapabilityLines());
    case Request::kGetPowerStatus:
      return KeyedValues(extended, {{"Power Status", "1"}});
    case Request::kGetLockMode:
      return KeyedValues(extended, {{"Locked", "0"}});
    case Request::kQuit:
      break;
  }
  Answer answer;
  answer.close = true;
  return answer;
}

}  // namespace

Answer AnswerRequest(std::string_view line, const SentState& state) {
  if (!Printable(line)) return Report(reports::kInvalidParameter);
  bool extended = false;
  char separator = '\n';
  if (!line.empty() && (line[0] == '+' || line[0] == ';' || line[0] == '|')) {
    extended = true;
    separator = line[0] == '+' ? '\n' : line[0];
    line.remove_prefix(1);
  }
  std::vector<std::string_view> words = Words(line);
  if (words.empty()) return extended ? Report(reports::kNotImplemented) : Answer{};
  const RequestName* name = FindRequest(words[0]);
  if (!name) return Report(reports::kNotImplemented);
  const std::vector<std::string_view> args(words.begin() + 1, words.end());
  Answer answer = Dispatch(name->request, args, state, extended);
  if (extended && !answer.close) {
    answer.extended = true;
    answer.separator = separator;
    answer.report = true;
    answer.header = std::string(name->longName) + ":";
    for (std::string_view arg : args) answer.header.append(" ").append(arg);
  }
  return answer;
}

std::string RenderAnswer(const Answer& answer) {
  if (answer.close) return {};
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
