#pragma once
// A model of what the commands do to the radio: two VFOs with a frequency and
// a mode each, the VFO in use, split, and the rule that the step commands
// follow. It is our picture of the radio, not the radio: whatever no command
// has set yet is not known.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "protocol/command_decoder.h"

namespace ft757::sim {

struct VfoMemory {
  std::optional<int> frequency;  // 10 Hz
  std::optional<int> mode;
};

struct RadioState {
  std::array<VfoMemory, 2> vfos;
  int vfo = 0;  // the model starts on VFO A
  std::optional<bool> split;
  std::optional<bool> amateurBands;  // the stepping rule
};

struct Band {
  const char* name;  // "20 m"
  int lowest;        // 10 Hz
  int highest;
};

// The HF amateur bands inside the tuning range, lowest first.
std::span<const Band> AmateurBands();

// 500 kHz, the step of the rule "Gesamt".
inline constexpr int kGeneralStep = 50000;

struct StepOutcome {
  std::optional<int> frequency;  // after the step; empty when not known
  std::string detail;            // for the decoded line
};

// One step up or down from `frequency` under the rule. Under "Gesamt" the
// frequency moves by 500 kHz; under "Amateurband" it goes to the lower edge
// of the next band above, or of the band below the one it is in (between
// bands: the nearest band below). A step that would leave the tuning range,
// or find no band, leaves the frequency where it is.
StepOutcome StepFrequency(std::optional<int> frequency, std::optional<bool> amateurBands, bool up);

// Carries out the command; returns the detail of its decoded line
// ("14.25000 MHz", "USB", "-> 18.06800 MHz (17 m)").
std::string ApplyCommand(RadioState& radio, const protocol::RadioCommand& command);

// "on A: 14.25000 MHz USB; B: ? MHz ?; split off; steps Gesamt"
std::string DescribeState(const RadioState& radio);

}  // namespace ft757::sim
