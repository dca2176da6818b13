/*
 * Folds a sent block into the stored state; the overload for raw bytes decodes them and hands the
 * meaning to the other one, which makes the change.
 */
#include "protocol/sent_state.h"

namespace ft757::protocol {

void RecordSent(SentState& state, const CatCommand& block, std::string_view modeName) {
  RecordSent(state, DecodeCommand(block), modeName);
}

void RecordSent(SentState& state, const BlockMeaning& meaning, std::string_view modeName) {
  if (!meaning.command) return;
  const RadioCommand& command = *meaning.command;
  VfoSent& selected = state.Selected();
  switch (command.kind) {
    case CommandKind::kSetFrequency:
      selected.frequencyHz = static_cast<std::int64_t>(command.value) * 10;  // the block carries 10 Hz units
      break;
    case CommandKind::kSetMode:
      selected.mode = static_cast<std::uint8_t>(command.value);
      // Written with each mode block, so an empty name clears the one left by an earlier mode.
      selected.modeName = std::string(modeName);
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
      selected.frequencyHz = 0;
      break;
    // SentState has no field for the stepping rule, so nothing changes.
    case CommandKind::kSteppingRule:
      break;
  }
}

}  // namespace ft757::protocol
