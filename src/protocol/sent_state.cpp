#include "protocol/sent_state.h"

namespace ft757 {

void RecordSent(SentState& state, const CatCommand& block) { RecordSent(state, DecodeCommand(block)); }

void RecordSent(SentState& state, const BlockMeaning& meaning) {
  if (!meaning.command) return;
  const RadioCommand& command = *meaning.command;
  VfoSent& selected = state.vfos[state.vfo == 1 ? 1 : 0];
  switch (command.kind) {
    case CommandKind::kSetFrequency:
      state.frequencyHz = static_cast<std::int64_t>(command.value) * 10;  // the block carries 10 Hz units
      selected.frequencyHz = state.frequencyHz;
      break;
    case CommandKind::kSetMode:
      state.mode = static_cast<std::uint8_t>(command.value);
      selected.mode = state.mode;
      break;
    case CommandKind::kSelectVfo:
      state.vfo = command.value;
      break;
    case CommandKind::kSplit:
      state.split = command.value != 0;
      break;
    case CommandKind::kStepUp:
    case CommandKind::kStepDown:
      // Where the radio stepped to is not known here.
      state.frequencyHz = 0;
      selected.frequencyHz = 0;
      break;
    case CommandKind::kSteppingRule:
      break;
  }
}

}  // namespace ft757
