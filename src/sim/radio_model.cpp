/*
 * Applies decoded commands to a two-VFO state and words the result for the log. A set command
 * stores its value, while a step goes through the stepping rule, which yields both the new
 * frequency and its text. Values not yet known stay empty optionals and are printed as "?".
 */
#include "sim/radio_model.h"

#include <iterator>

#include "protocol/command_text.h"

namespace ft757::sim {
namespace {

// Both scans in BandStep take the first match, so the bands must stay in ascending order and must
// not overlap. Edges are in units of 10 Hz: 1400000 is 14 MHz.
constexpr Band kBands[] = {
    {"160 m", 180000, 200000},   {"80 m", 350000, 400000},    {"40 m", 700000, 730000},
    {"30 m", 1010000, 1015000},  {"20 m", 1400000, 1435000},  {"17 m", 1806800, 1816800},
    {"15 m", 2100000, 2145000},  {"12 m", 2489000, 2499000},  {"10 m", 2800000, 2970000},
};

std::string FrequencyOrUnknown(std::optional<int> frequency) {
  return (frequency ? protocol::MegahertzText(*frequency) : std::string("?")) + " MHz";
}

std::string OnOff(std::optional<bool> flag) { return flag ? protocol::OnOffText(*flag) : "?"; }

std::string RuleName(std::optional<bool> amateurBands) {
  return amateurBands ? protocol::RuleText(*amateurBands) : "?";
}

StepOutcome Stays(int frequency, const std::string& why) {
  return {frequency, "stays at " + protocol::MegahertzText(frequency) + " MHz: " + why};
}

StepOutcome MovedTo(int frequency, const std::string& band) {
  std::string detail = "-> " + protocol::MegahertzText(frequency) + " MHz";
  if (!band.empty()) detail += " (" + band + ")";
  return {frequency, detail};
}

// The limits themselves can be reached: only a result beyond them is refused, and then the
// frequency stays put instead of being clamped to the edge.
StepOutcome GeneralStep(int frequency, bool up) {
  const int next = up ? frequency + kGeneralStep : frequency - kGeneralStep;
  if (next > protocol::kHighestFrequency) return Stays(frequency, "a 500 kHz step up leaves the range");
  if (next < protocol::kLowestFrequency) return Stays(frequency, "a 500 kHz step down leaves the range");
  return MovedTo(next, "");
}

StepOutcome BandStep(int frequency, bool up) {
  if (up) {
    for (const Band& band : kBands) {
      // Strictly above, so a frequency already on a lower edge moves on: 1400000 goes to 1806800,
      // not to itself.
      if (band.lowest > frequency) return MovedTo(band.lowest, band.name);
    }
    return Stays(frequency, "no amateur band above");
  }
  for (auto band = std::rbegin(kBands); band != std::rend(kBands); ++band) {
    // Testing the upper edge skips the band we are in. From 1420000 the 20 m band does not match
    // (1435000 is not below it), so 30 m does and the result is 1010000. From 1600000, between
    // bands, 20 m matches and gives 1400000.
    if (band->highest < frequency) return MovedTo(band->lowest, band->name);
  }
  return Stays(frequency, "no amateur band below");
}

}  // namespace

std::span<const Band> AmateurBands() { return kBands; }

StepOutcome StepFrequency(std::optional<int> frequency, std::optional<bool> amateurBands, bool up) {
  if (!frequency) return {std::nullopt, "-> ? (no frequency known)"};
  // The radio moved by a rule we do not know, so its frequency is lost to us.
  if (!amateurBands) return {std::nullopt, "-> ? (stepping rule not known)"};
  return *amateurBands ? BandStep(*frequency, up) : GeneralStep(*frequency, up);
}

std::string ApplyCommand(RadioState& radio, const protocol::RadioCommand& command) {
  // Bound to the VFO in use before the command runs. The index has no range check, so radio.vfo
  // must be 0 or 1.
  VfoMemory& current = radio.vfos[static_cast<std::size_t>(radio.vfo)];
  switch (command.kind) {
    case protocol::CommandKind::kSetFrequency:
      current.frequency = command.value;
      break;
    case protocol::CommandKind::kSetMode:
      current.mode = command.value;
      break;
    case protocol::CommandKind::kSelectVfo:
      radio.vfo = command.value;
      break;
    case protocol::CommandKind::kSplit:
      radio.split = command.value != 0;
      break;
    case protocol::CommandKind::kSteppingRule:
      radio.amateurBands = command.value != 0;
      break;
    case protocol::CommandKind::kStepUp:
    case protocol::CommandKind::kStepDown: {
      const StepOutcome outcome =
          StepFrequency(current.frequency, radio.amateurBands, command.kind == protocol::CommandKind::kStepUp);
      // Stored even when empty: a step under an unknown rule wipes a known frequency, and later
      // steps stay unknown until a frequency is set again.
      current.frequency = outcome.frequency;
      return outcome.detail;
    }
  }
  return protocol::CommandValueText(command);
}

std::string DescribeState(const RadioState& radio) {
  auto vfo = [&](int which) {
    const VfoMemory& memory = radio.vfos[static_cast<std::size_t>(which)];
    return std::string(1, protocol::VfoLetter(which)) + ": " + FrequencyOrUnknown(memory.frequency) + " " +
           (memory.mode ? protocol::ModeText(*memory.mode) : std::string("?"));
  };
  // The VFO in use comes first; 1 - vfo picks the other one, which holds only for 0 and 1.
  return "on " + vfo(radio.vfo) + "; " + vfo(1 - radio.vfo) + "; split " + OnOff(radio.split) + "; steps " +
         RuleName(radio.amateurBands);
}

}  // namespace ft757::sim
