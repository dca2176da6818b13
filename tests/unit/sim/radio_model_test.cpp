/*
 * Checks the simulated radio's model in two layers. StepFrequency is called directly with a
 * frequency, a stepping rule and a direction, and must return both the new frequency and the text
 * that reports it. ApplyCommand then runs command sequences on one RadioState, where the order
 * matters: frequency, mode and step commands act on the VFO selected at that moment, and
 * DescribeState shows the result. The band table is checked apart, because band stepping relies on
 * its order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sim/radio_model.h"

namespace ft757::sim {
namespace {

// Frequencies are whole numbers in units of 10 Hz, so 14.25 becomes 1425000. The added 0.5 rounds
// to the nearest unit: a product that falls just below a whole number, as decimal fractions can in
// a double, would otherwise lose one unit in the cast.
constexpr int MHz(double mhz) { return static_cast<int>(mhz * 100000 + 0.5); }

struct StepCase {
  double from;
  bool amateurBands;
  bool up;
  double to;
  const char* detail;
};

TEST(RadioModel, StepsBy500KilohertzOrToTheNeighbouringBand) {
  // The cases sit on both sides of each limit. A 500 kHz step is 50000 units: from 29.5 it lands
  // exactly on 30.00000, which is allowed, while from 29.50001 it would land one unit above, so
  // the frequency stays.
  const StepCase cases[] = {
      // "Gesamt": 500 kHz, as long as the range allows.
      {14.25, false, true, 14.75, "-> 14.75000 MHz"},
      {14.25, false, false, 13.75, "-> 13.75000 MHz"},
      {29.49999, false, true, 29.99999, "-> 29.99999 MHz"},
      {29.5, false, true, 30.0, "-> 30.00000 MHz"},
      {29.50001, false, true, 29.50001, "stays at 29.50001 MHz: a 500 kHz step up leaves the range"},
      {30.0, false, false, 29.5, "-> 29.50000 MHz"},
      {0.65, false, false, 0.15, "-> 0.15000 MHz"},
      {0.64999, false, false, 0.64999, "stays at 0.64999 MHz: a 500 kHz step down leaves the range"},
      // "Amateurband": up to the next band's lower edge, down to the lower
      // edge of the band below the one the frequency is in.
      {14.1, true, true, 18.068, "-> 18.06800 MHz (17 m)"},
      {14.35, true, true, 18.068, "-> 18.06800 MHz (17 m)"},
      {14.1, true, false, 10.1, "-> 10.10000 MHz (30 m)"},
      {14.0, true, false, 10.1, "-> 10.10000 MHz (30 m)"},
      {10.15, true, false, 7.0, "-> 7.00000 MHz (40 m)"},
      {7.3, true, false, 3.5, "-> 3.50000 MHz (80 m)"},
      {10.12, true, true, 14.0, "-> 14.00000 MHz (20 m)"},
      // Between bands: the nearest band above or below.
      {5.0, true, true, 7.0, "-> 7.00000 MHz (40 m)"},
      {5.0, true, false, 3.5, "-> 3.50000 MHz (80 m)"},
      {29.8, true, false, 28.0, "-> 28.00000 MHz (10 m)"},
      {0.5, true, true, 1.8, "-> 1.80000 MHz (160 m)"},
      // At the ends.
      {1.8, true, false, 1.8, "stays at 1.80000 MHz: no amateur band below"},
      {0.5, true, false, 0.5, "stays at 0.50000 MHz: no amateur band below"},
      {28.0, true, true, 28.0, "stays at 28.00000 MHz: no amateur band above"},
      {29.8, true, true, 29.8, "stays at 29.80000 MHz: no amateur band above"},
  };
  for (const StepCase& c : cases) {
    const StepOutcome outcome = StepFrequency(MHz(c.from), c.amateurBands, c.up);
    const std::string name = std::to_string(c.from) + (c.amateurBands ? " Amateurband " : " Gesamt ") +
                             (c.up ? "UP" : "DOWN");
    EXPECT_EQ(outcome.frequency, MHz(c.to)) << name;
    EXPECT_EQ(outcome.detail, c.detail) << name;
  }
}

TEST(RadioModel, AStepFromWhatIsNotKnownLeavesTheFrequencyUnknown) {
  // An unknown frequency stays unknown even though the rule is given.
  EXPECT_EQ(StepFrequency(std::nullopt, false, true).frequency, std::nullopt);
  const StepOutcome noRule = StepFrequency(MHz(14.25), std::nullopt, true);
  EXPECT_EQ(noRule.frequency, std::nullopt);
  EXPECT_EQ(noRule.detail, "-> ? (stepping rule not known)");
}

TEST(RadioModel, TheBandsLieInsideTheRangeInOrder) {
  // Carries the upper edge of the band before. The strict comparison below means that neighbouring
  // bands may not even touch, and that the first band starts above the lowest frequency.
  int below = protocol::kLowestFrequency;
  for (const Band& band : AmateurBands()) {
    EXPECT_GT(band.lowest, below) << band.name;
    EXPECT_LT(band.lowest, band.highest) << band.name;
    below = band.highest;
  }
  EXPECT_LE(below, protocol::kHighestFrequency);
  EXPECT_EQ(AmateurBands().size(), 9u);
}

TEST(RadioModel, EachVfoKeepsItsOwnFrequencyAndMode) {
  RadioState radio;
  EXPECT_EQ(DescribeState(radio), "on A: ? MHz ?; B: ? MHz ?; split ?; steps ?");
  // A fresh state has A in use, so this frequency and the mode after it go to A.
  ApplyCommand(radio, {protocol::CommandKind::kSetFrequency, MHz(14.25)});
  ApplyCommand(radio, {protocol::CommandKind::kSetMode, 1});
  EXPECT_EQ(ApplyCommand(radio, {protocol::CommandKind::kSelectVfo, 1}), "B");
  ApplyCommand(radio, {protocol::CommandKind::kSetFrequency, MHz(7.05)});
  ApplyCommand(radio, {protocol::CommandKind::kSetMode, 0});
  ApplyCommand(radio, {protocol::CommandKind::kSplit, 1});
  EXPECT_EQ(DescribeState(radio), "on B: 7.05000 MHz LSB; A: 14.25000 MHz USB; split on; steps ?");
  ApplyCommand(radio, {protocol::CommandKind::kSelectVfo, 0});
  EXPECT_EQ(ApplyCommand(radio, {protocol::CommandKind::kSteppingRule, 1}), "Amateurband");
  // The step moves the VFO in use only.
  EXPECT_EQ(ApplyCommand(radio, {protocol::CommandKind::kStepUp, 0}), "-> 18.06800 MHz (17 m)");
  // The step down starts from 18.068 in the 17 m band and goes to the lower edge of 20 m, so it
  // does not return to the 14.25 that A held before the step up.
  EXPECT_EQ(ApplyCommand(radio, {protocol::CommandKind::kStepDown, 0}), "-> 14.00000 MHz (20 m)");
  EXPECT_EQ(DescribeState(radio), "on A: 14.00000 MHz USB; B: 7.05000 MHz LSB; split on; steps Amateurband");
}

}  // namespace
}  // namespace ft757::sim
