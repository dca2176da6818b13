#include "cat/client_command.h"

#include <optional>
#include <string_view>

#include "cat/send_cat_command.h"
#include "protocol/command_decoder.h"
#include "protocol/command_text.h"
#include "protocol/frequency.h"

namespace ft757 {
namespace {

// The window colours of the frequency dialog (bright white on magenta) and
// of the lists (light grey on blue).
constexpr int kDialogAttr = 0x5F;
constexpr int kListAttr = 0x17;

// Console::SetTextColour's two halves of an attribute byte.
void SetTextAttr(Console& console, int attr) {
  console.SetTextColour((attr & 0x0F) | ((attr & 0x80) != 0 ? 16 : 0), (attr >> 4) & 0x07);
}

std::string_view ModeText(int mode) {
  switch (mode) {
    case modes::kLsb: return " LSB ";
    case modes::kUsb: return " USB ";
    case modes::kCwWide: return " CW-W";
    case modes::kCwNarrow: return " CW-N";
    case modes::kAm: return "  AM ";
    case modes::kFm: return "  FM ";
    default: return "";
  }
}

// The text the dialog shows for the frequency the block carries: the block's
// MHz typed into the dialog's conversion.
std::string FrequencyTextOf(const CatCommand& block) {
  int badByte = 0;
  const std::optional<int> frequency = BcdFrequency(block.parameters, badByte);
  if (!frequency) return "";
  const std::optional<FrequencyEntry> entry = ReadFrequencyEntry(MegahertzText(*frequency));
  return entry ? entry->text : "";
}

}  // namespace

StatusTexts StatusTextsOf(const CatCommand& block) {
  const BlockMeaning meaning = DecodeCommand(block);
  StatusTexts texts{{}, {}, {}, kListAttr};
  if (!meaning.command) return texts;
  switch (meaning.command->kind) {
    case CommandKind::kSetFrequency:
      texts.frequency = FrequencyTextOf(block);
      texts.attr = kDialogAttr;
      break;
    case CommandKind::kSetMode: texts.mode = ModeText(meaning.command->value); break;
    case CommandKind::kSelectVfo: texts.vfo = meaning.command->value == 0 ? "VFO A" : "VFO B"; break;
    case CommandKind::kSplit: texts.vfo = "Split"; break;
    default: break;
  }
  return texts;
}

SerialWriteResult SendClientBlock(Station& station, const CatCommand& block) {
  Console& console = station.machine.console;
  const int row = console.CursorRow();
  const int col = console.CursorCol();
  const std::uint8_t attr = console.TextAttr();
  const StatusTexts texts = StatusTextsOf(block);
  SetTextAttr(console, texts.attr);
  const SerialWriteResult result = SendWithStatusLine(station, texts.frequency, texts.mode, texts.vfo, block);
  SetTextAttr(console, attr);
  console.SetCursor(row, col);
  if (result.Ok() && block.opcode == opcodes::kSplit) station.splitOn = block.parameters[3] != 0;
  return result;
}

}  // namespace ft757
