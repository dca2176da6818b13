/*
 * Checks the path from a typed line in MHz to the four command bytes and the status text, first
 * with chosen lines and then in sweeps over the tuning range. The tables pin down how the number
 * is read, where the range ends and how the values round. The sweeps turn the bytes back into a
 * number with a decoder of their own, so a wrong digit or byte order shows up without a table of
 * expected bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "protocol/frequency.h"

namespace ft757::protocol {
namespace {

using Pairs = std::array<std::uint8_t, 4>;

// The bytes hold two decimal digits each in units of 10 Hz, lowest pair first: 14.25 MHz is
// 1425000 units, sent as 00 50 42 01.
struct AcceptedCase {
  const char* line;
  Pairs bytes;
  const char* text;  // after its leading blank
};

// Reading stops at the first character that cannot continue the number, so "14,25" gives 14 and
// "1.2.3" gives 1.2. Text and bytes round separately: "29.9999" sends 29.9999 MHz but shows 30.
TEST(FrequencyEntry, AcceptedLinesGiveBytesAndStatusText) {
  const AcceptedCase cases[] = {
      {"14.25", {0x00, 0x50, 0x42, 0x01}, "14.25"},
      {"7.05", {0x00, 0x50, 0x70, 0x00}, "7.05"},
      {"0.15", {0x00, 0x50, 0x01, 0x00}, ".15"},
      {".15", {0x00, 0x50, 0x01, 0x00}, ".15"},
      {"29.99998", {0x00, 0x00, 0x00, 0x03}, "30"},
      {"29.9999", {0x90, 0x99, 0x99, 0x02}, "30"},
      {"14,25", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"1.4E1", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"1.4D1", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"1.4e1", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"1.4d+1", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"1400E-2", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"0.151", {0x00, 0x51, 0x01, 0x00}, ".151"},
      {"14.2505", {0x50, 0x50, 0x42, 0x01}, "14.25"},
      {"1.805", {0x00, 0x05, 0x18, 0x00}, "1.805"},
      {"3", {0x00, 0x00, 0x30, 0x00}, "3"},
      {"14", {0x00, 0x00, 0x40, 0x01}, "14"},
      {"   +14.25 MHz", {0x00, 0x50, 0x42, 0x01}, "14.25"},
      {"5.", {0x00, 0x00, 0x50, 0x00}, "5"},
      {"1.2.3", {0x00, 0x00, 0x12, 0x00}, "1.2"},
      {"7E", {0x00, 0x00, 0x70, 0x00}, "7"},
      // Exact binary fractions: the kHz text rounds halfway to even, the
      // 100 Hz units of the command halfway up.
      {"0.5625", {0x50, 0x62, 0x05, 0x00}, ".562"},
      {"0.1875", {0x50, 0x87, 0x01, 0x00}, ".188"},
      {"0.15625", {0x30, 0x56, 0x01, 0x00}, ".156"},
  };
  for (const AcceptedCase& c : cases) {
    const std::optional<FrequencyEntry> entry = ReadFrequencyEntry(c.line);
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(entry.has_value()) << c.line;
    EXPECT_EQ(entry->command.parameters, c.bytes) << c.line;
    EXPECT_EQ(entry->command.opcode, 0x0A) << c.line;
    EXPECT_EQ(entry->text, std::string(" ") + c.text) << c.line;
  }
}

// A number must stand at the start: "MHz 14" fails although it contains a valid one.
TEST(FrequencyEntry, LinesOutsideTheRangeOrWithoutANumberAreRejected) {
  const char* const cases[] = {
      "0.1499999", "29.99999", "30", "", "   ", "abc", "MHz 14", "-7.05", "-0", "0", ".", "+", "- 14", "E5",
      "1E39", "1e39", "-1E39", "1D999999999999", "1E-50", "0.000001",
  };
  for (const char* line : cases) EXPECT_FALSE(ReadFrequencyEntry(line).has_value()) << '"' << line << '"';
}

// Text without a number reads as 0, as does a value too small for a float; only overflow gives an
// empty optional.
TEST(FrequencyEntry, ReadNumberRoundsToSinglePrecisionAndFlagsWhatDoesNotFit) {
  struct Case {
    const char* line;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"14.25", 14.25f},   {"0.1", 0.1f},           {"29.99999", 29.99999f}, {"-7.5", -7.5f},
      {"", 0.0f},          {"letters", 0.0f},       {"12abc", 12.0f},        {"3.4E38", 3.4e38f},
      {"1E38", 1e38f},     {"1E39", std::nullopt},  {"-1e40", std::nullopt}, {"1E-60", 0.0f},
      {"0.0001e4", 1.0f},  {"00000000000000000000000000000000000000000001", 1.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.line), c.value) << c.line;
}

// The lower limit belongs to the range, the upper one does not; the neighbouring floats from
// nextafter show that no value in between is misjudged.
TEST(FrequencyEntry, RangeLimitsCompareTheSinglePrecisionValue) {
  EXPECT_TRUE(InTuningRange(0.15f));
  EXPECT_FALSE(InTuningRange(std::nextafter(0.15f, 0.0f)));
  EXPECT_TRUE(InTuningRange(std::nextafter(29.99999f, 0.0f)));
  EXPECT_FALSE(InTuningRange(29.99999f));  // lies just above 29.99999
  EXPECT_FALSE(InTuningRange(std::nullopt));
}

// The 100 Hz units that the four bytes carry, or -1 if a byte is not two
// decimal digits or the 10 Hz digit is not 0.
int DecodePairs(const Pairs& bytes) {
  int pairs[4];
  for (int i = 0; i < 4; ++i) {
    const int high = bytes[static_cast<std::size_t>(i)] >> 4;
    const int low = bytes[static_cast<std::size_t>(i)] & 15;
    if (high > 9 || low > 9) return -1;
    pairs[i] = high * 10 + low;
  }
  // A last digit other than 0 would be lost in the division below.
  if (pairs[0] % 10 != 0) return -1;
  // For 00 50 42 01 this is 100000 + 42000 + 500 + 0 = 142500, or 14.25 MHz.
  return pairs[3] * 100000 + pairs[2] * 1000 + pairs[1] * 10 + pairs[0] / 10;
}

TEST(FrequencyEntry, EveryKilohertzOfTheRangeGoesOutAsDecimalDigits) {
  for (int khz = 150; khz < 30000; ++khz) {
    char line[16];
    // The padding keeps the zeros after the point: 7050 must become "7.050", not "7.50".
    std::snprintf(line, sizeof line, "%d.%03d", khz / 1000, khz % 1000);
    const std::optional<FrequencyEntry> entry = ReadFrequencyEntry(line);
    ASSERT_TRUE(entry.has_value()) << line;
    ASSERT_EQ(DecodePairs(entry->command.parameters), khz * 10) << line;
    ASSERT_EQ(entry->text, FrequencyText(khz)) << line;
  }
}

TEST(FrequencyEntry, TenHertzStepsNearTheEdgesGoOutAsDecimalDigits) {
  // Around the lower limit, a decade boundary and the upper limit.
  const int ranges[][2] = {{15000, 16000}, {999000, 1001000}, {1424000, 1426000}, {2999000, 2999998}};
  for (const auto& range : ranges) {
    for (int tenHz = range[0]; tenHz <= range[1]; ++tenHz) {
      char line[16];
      std::snprintf(line, sizeof line, "%d.%05d", tenHz / 100000, tenHz % 100000);
      const std::optional<FrequencyEntry> entry = ReadFrequencyEntry(line);
      ASSERT_TRUE(entry.has_value()) << line;
      const int hundredHz = DecodePairs(entry->command.parameters);
      ASSERT_GE(hundredHz, 0) << line;
      // Rounding to 100 Hz moves a value by up to 5 steps of 10 Hz, as 1424005 does whichever way
      // it goes; the sixth leaves room for single precision.
      ASSERT_LE(std::abs(hundredHz * 10 - tenHz), 6) << line;
    }
  }
}

// Zeros at the end of the fraction and a lone 0 before the point are dropped, yet 30000 keeps its
// "30" and 0 still shows a digit.
TEST(FrequencyEntry, StatusTextOfKilohertz) {
  const struct {
    int khz;
    const char* text;
  } cases[] = {{14250, " 14.25"}, {150, " .15"}, {30000, " 30"}, {1805, " 1.805"}, {29999, " 29.999"},
               {3000, " 3"},      {10, " .01"},  {1, " .001"},   {0, " 0"}};
  for (const auto& c : cases) EXPECT_EQ(FrequencyText(c.khz), c.text) << c.khz;
}

}  // namespace
}  // namespace ft757::protocol
