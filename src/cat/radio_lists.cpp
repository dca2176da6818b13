#include "cat/radio_lists.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "menus/hot_key.h"
#include "menus/menu_bar.h"
#include "windows/attributes.h"

namespace ft757::cat {
namespace {

// The blocks the lists' tables are made of.
using protocol::ModeCommand;
using protocol::SplitCommand;
using protocol::StepDownCommand;
using protocol::SteppingRuleCommand;
using protocol::StepUpCommand;
using protocol::VfoCommand;
namespace modes = protocol::modes;

// No text: a field the entry leaves alone, a notice it does not show.
constexpr platform::Wording kNone{};
// A separator sends nothing.
constexpr protocol::CatCommand kNoCommand{};


// The German texts and windows as the program has always shown them; the
// English ones padded to the same lengths, so that they start in the same
// column of the same windows.
constexpr ListEntry kModeEntries[] = {
    {1, {"LSB Seitenband Mod.", "LSB Sideband Mod.  "}, true, {" LSB ", " LSB "}, ModeCommand(modes::kLsb), kNone},
    {2, {"USB Seitenband Mod.", "USB Sideband Mod.  "}, true, {" USB ", " USB "}, ModeCommand(modes::kUsb), kNone},
    {3, kNone, false, kNone, kNoCommand, kNone},  // a separator: empty and disabled
    {4, {"W-CW  CW 1000 Hz   ", "W-CW  CW 1000 Hz   "}, true, {" CW-W", " CW-W"}, ModeCommand(modes::kCwWide), kNone},
    {5, {"N-CW  CW  600 Hz  ", "N-CW  CW  600 Hz  "}, true, {" CW-N", " CW-N"}, ModeCommand(modes::kCwNarrow), kNone},
    {6, kNone, false, kNone, kNoCommand, kNone},
    {7, {"AM  Amplituden Mod ", "AM  Amplitude Mod  "}, true, {"  AM ", "  AM "}, ModeCommand(modes::kAm), kNone},
    {8, {"FM  Frequenz Mod   ", "FM  Frequency Mod  "}, true, {"  FM ", "  FM "}, ModeCommand(modes::kFm), kNone},
};

// "Split" in both languages, whether it switches split on or off.
constexpr ListEntry kVfoEntries[] = {
    {1, {"A - VFO ", "A - VFO "}, true, {"VFO A", "VFO A"}, VfoCommand(0), kNone},
    {2, {"B - VFO ", "B - VFO "}, true, {"VFO B", "VFO B"}, VfoCommand(1), kNone},
    {3, {"Split A/B ", "Split A/B "}, true, {"Split", "Split"}, SplitCommand(true), kNone},
};

constexpr ListEntry kStepEntries[] = {
    {1, {"Amateurband  ", "Amateur bands"}, true, kNone, SteppingRuleCommand(true),
     {"Frequenzspr\x81nge sind jetzt auf Amateurb\x84nder beschr\x84nkt!", "Steps now limited to the amateur bands!"}},
    {2, {"Gesamt       ", "General      "}, true, kNone, SteppingRuleCommand(false),
     {"Frequenzspr\x81nge in 500kHz-Schritten", "Steps of 500 kHz over the whole range"}},
    {3, {"UP           ", "UP           "}, true, kNone, StepUpCommand(), kNone},
    {4, {"DOWN         ", "DOWN         "}, true, kNone, StepDownCommand(), kNone},
};

// Rows 3-12 from column 30, rows 3-7 from 43 and rows 3-8 from 57 under
// the German bar; under the English one each hangs the same way from its entry.
constexpr RadioList kModeList{kModeEntries, 3, -1, 25, StatusField::kMode};
constexpr RadioList kVfoList{kVfoEntries, 4, -5, 18, StatusField::kVfo};
constexpr RadioList kStepList{kStepEntries, 5, -4, 16, StatusField::kNone};  // the stepping leaves both fields

// The selector hands back entry numbers; each table holds them in order
// from 1, so that the number is also the place. Every text is there in
// every language; the status texts are 5 characters, so that a new one
// covers the old one whole; and in each language no two entries share a
// hot key.
constexpr bool WellFormed(std::span<const ListEntry> list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ListEntry& entry = list[i];
    if (entry.number != static_cast<int>(i) + 1) return false;
    if (!platform::Complete(entry.text) || !platform::Complete(entry.statusText) || !platform::Complete(entry.notice))
      return false;
    if (entry.enabled == entry.text[0].empty()) return false;
    for (std::size_t language = 0; language < platform::kLanguageCount; ++language) {
      const std::size_t size = entry.statusText[language].size();
      if (size != 0 && size != 5) return false;
    }
    for (std::size_t language = 0; language < platform::kLanguageCount; ++language) {
      for (std::size_t k = 0; k < i; ++k) {
        if (entry.enabled && list[k].enabled &&
            menus::DistinctHotKeys(list[k].text[language], entry.text[language]) == false) {
          return false;
        }
      }
    }
  }
  return list.size() <= static_cast<std::size_t>(menus::kMaxMenuEntries);
}
static_assert(WellFormed(kModeEntries) && WellFormed(kVfoEntries) && WellFormed(kStepEntries));

// An entry's length on the screen, without the blanks that only pad it.
int ShownLength(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? 0 : static_cast<int>(end + 1);
}

}  // namespace

const RadioList& ModeList() { return kModeList; }
const RadioList& VfoList() { return kVfoList; }
const RadioList& StepList() { return kStepList; }

const ListEntry* FindEntry(const RadioList& list, int number) {
  if (number < 1 || number > static_cast<int>(list.entries.size())) return nullptr;
  return &list.entries[static_cast<std::size_t>(number - 1)];
}

menus::PullDownDefinition ListDefinition(const RadioList& list, platform::Language language, int disabledAttr) {
  menus::PullDownDefinition definition;
  for (const ListEntry& entry : list.entries) {
    definition.items[static_cast<std::size_t>(entry.number)] = std::string(platform::In(entry.text, language));
    definition.mask += entry.enabled ? '1' : '0';
  }
  definition.count = static_cast<int>(list.entries.size());
  definition.selection = 0;
  definition.defaultEntry = 1;
  definition.highlightAttr = windows::ColourAttr(0, 7);
  definition.hotKeyAttr = windows::ColourAttr(15, 1);
  definition.disabledAttr = disabledAttr;
  definition.barStyle = 1;
  definition.hotKeysOn = true;
  return definition;
}

ListWindowPlace ListWindow(const RadioList& list, const menus::MenuBarDefinition& bar, platform::Language language) {
  int longest = 0;
  for (const ListEntry& entry : list.entries)
    longest = std::max(longest, ShownLength(platform::In(entry.text, language)));
  // The frame, and a blank each side of the longest entry at the least.
  constexpr int kMargins = 2 + 2;
  const int count = static_cast<int>(list.entries.size());
  return {3, menus::BarEntryColumn(bar, 1, list.barEntry) + list.offset, count + 2,
          std::max(list.leastWidth, longest + kMargins)};
}

}  // namespace ft757::cat
