/*
 * Decodes a block that went out and lets the kind of its command choose which fields of the
 * caller's state change.
 */
#include "net/sent_state.h"

#include "protocol/command_decoder.h"

namespace ft757 {

void RecordSent(SentState& state, const CatCommand& block, std::string_view modeName) {
  const BlockMeaning meaning = DecodeCommand(block);
  if (!meaning.command) return;
  const RadioCommand& command = *meaning.command;
  switch (command.kind) {
    case CommandKind::kSetFrequency:
      // Widened to 64 bits before multiplying: a value of 1425000 is stored as 14250000 Hz.
      state.frequencyHz = static_cast<std::int64_t>(command.value) * 10;  // the block carries 10 Hz units
      break;
    case CommandKind::kSetMode:
      state.mode = static_cast<std::uint8_t>(command.value);
      // Assigned on every mode block, so an empty name wipes the one left by an earlier block.
      state.modeName = std::string(modeName);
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
      break;
    case CommandKind::kSteppingRule:
      break;
  }
}

}  // namespace ft757
