#include "cat/client_command.h"

#include <optional>
#include <span>
#include <string_view>

#include "cat/function_windows.h"
#include "cat/radio_lists.h"
#include "protocol/command_text.h"
#include "protocol/frequency.h"
#include "windows/attributes.h"

namespace ft757::cat {
namespace {

// The status text of the list entry that sends this command; the split
// entry stands for both of its commands.
std::string_view ListStatusText(const RadioList& list, const protocol::CatCommand& block, platform::Language language) {
  for (const ListEntry& entry : list.entries) {
    const bool same = entry.command.opcode == block.opcode &&
                      (block.opcode == protocol::opcodes::kSplit || entry.command.parameters == block.parameters);
    if (entry.enabled && same) return platform::In(entry.statusText, language);
  }
  return "";
}

// The text the dialog shows for the frequency the block carries: the block's
// MHz typed into the dialog's conversion.
std::string FrequencyTextOf(const protocol::CatCommand& block) {
  int badByte = 0;
  const std::optional<int> frequency = protocol::BcdFrequency(block.parameters, badByte);
  if (!frequency) return "";
  const std::optional<protocol::FrequencyEntry> entry =
      protocol::ReadFrequencyEntry(protocol::MegahertzText(*frequency));
  return entry ? entry->text : "";
}

}  // namespace

StatusTexts StatusTextsOf(const protocol::CatCommand& block, const protocol::BlockMeaning& meaning,
                          platform::Language language) {
  StatusTexts texts{{}, {}, {}, kListTextAttr};
  if (!meaning.command) return texts;
  switch (meaning.command->kind) {
    case protocol::CommandKind::kSetFrequency:
      texts.frequency = FrequencyTextOf(block);
      texts.attr = kDialogTextAttr;
      break;
    case protocol::CommandKind::kSetMode: texts.mode = ListStatusText(ModeList(), block, language); break;
    case protocol::CommandKind::kSelectVfo:
    case protocol::CommandKind::kSplit: texts.vfo = ListStatusText(VfoList(), block, language); break;
    default: break;
  }
  return texts;
}

}  // namespace ft757::cat
