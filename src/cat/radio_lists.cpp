/*
 * Three constant tables tie what a list shows to what each choice sends, and the functions below
 * give access to them. ListDefinition turns a table into the pull-down definition the menu draws;
 * after a choice, FindEntry maps the menu's number back to the row with the command and texts.
 * Both rely on row i holding number i + 1, which is checked when the program is compiled.
 */
#include "cat/radio_lists.h"

#include <cstddef>
#include <string>

#include "windows/attributes.h"

namespace ft757 {
namespace {

// The separator rows of the mode list: empty and disabled.
constexpr ListEntry Separator(int number) { return {number, "", false, "", {}}; }

// Separators take numbers too, so a new row in the middle means renumbering the ones after it.
constexpr ListEntry kModeList[] = {
    {1, "LSB Seitenband Mod.", true, " LSB ", ModeCommand(modes::kLsb)},
    {2, "USB Seitenband Mod.", true, " USB ", ModeCommand(modes::kUsb)},
    Separator(3),
    {4, "W-CW  CW 1000 Hz   ", true, " CW-W", ModeCommand(modes::kCwWide)},
    {5, "N-CW  CW  600 Hz  ", true, " CW-N", ModeCommand(modes::kCwNarrow)},
    Separator(6),
    {7, "AM  Amplituden Mod ", true, "  AM ", ModeCommand(modes::kAm)},
    {8, "FM  Frequenz Mod   ", true, "  FM ", ModeCommand(modes::kFm)},
};

constexpr ListEntry kVfoList[] = {
    {1, "A - VFO ", true, "VFO A", VfoCommand(0)},
    {2, "B - VFO ", true, "VFO B", VfoCommand(1)},
    {3, "Split A/B ", true, "Split", SplitCommand(true)},
};

constexpr ListEntry kStepList[] = {
    {1, "Amateurband  ", true, "", SteppingRuleCommand(true),
     "Frequenzspr\x81nge sind jetzt auf Amateurb\x84nder beschr\x84nkt!"},
    {2, "Gesamt       ", true, "", SteppingRuleCommand(false), "Frequenzspr\x81nge in 500kHz-Schritten"},
    {3, "UP           ", true, "", StepUpCommand()},
    {4, "DOWN         ", true, "", StepDownCommand()},
};

// The selector hands back entry numbers; each table holds them in order
// from 1, so that the number is also the place.
constexpr bool NumberedInOrder(std::span<const ListEntry> list) {
  // An entry moved without its number, say 4 in the third place, stops the build here.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].number != static_cast<int>(i) + 1) return false;
  }
  return list.size() <= static_cast<std::size_t>(kMaxMenuEntries);
}
static_assert(NumberedInOrder(kModeList) && NumberedInOrder(kVfoList) && NumberedInOrder(kStepList));

}  // namespace

std::span<const ListEntry> ModeList() { return kModeList; }
std::span<const ListEntry> VfoList() { return kVfoList; }
std::span<const ListEntry> StepList() { return kStepList; }

// Number 1 is place 0. A separator row is returned like any other, so callers that may meet one
// must test `enabled` before sending.
const ListEntry* FindEntry(std::span<const ListEntry> list, int number) {
  if (number < 1 || number > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(number - 1)];
}

PullDownDefinition ListDefinition(std::span<const ListEntry> list, int disabledAttr) {
  PullDownDefinition definition;
  for (const ListEntry& entry : list) {
    // Texts go in by number, so items[0] is not set here, while the mask gets one character per
    // row from its start: the mode list adds "11011011", the zeros being rows 3 and 6.
    definition.items[static_cast<std::size_t>(entry.number)] = std::string(entry.text);
    definition.mask += entry.enabled ? '1' : '0';
  }
  definition.count = static_cast<int>(list.size());
  definition.selection = 0;
  definition.defaultEntry = 1;
  definition.highlightAttr = ColourAttr(0, 7);
  definition.hotKeyAttr = ColourAttr(15, 1);
  definition.disabledAttr = disabledAttr;
  definition.barStyle = 1;
  definition.hotKeysOn = true;
  return definition;
}

}  // namespace ft757
