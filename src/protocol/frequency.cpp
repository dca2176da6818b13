/*
 * Reads a frequency in MHz from the start of a line and turns it into the status text and the
 * parameter bytes of the set-frequency command. ScanNumber collects the digits and converts them
 * once to single precision; ReadFrequencyEntry tests that float against the tuning range and
 * rounds it twice, to whole kHz for the text and to 100 Hz for the bytes. The text can therefore
 * be coarser than the command: 14.0743 shows as " 14.074" and goes out as 30 74 40 01.
 */
#include "protocol/frequency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace ft757::protocol {
namespace {

constexpr double kLowestMhz = 0.15;
constexpr double kHighestMhz = 29.99999;
// Far beyond any single-precision exponent, even with 255 digits in front of
// the point, so saturating here keeps the verdict "too large" or "too small".
constexpr int kExponentLimit = 100000;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string TakeDigits(std::string_view line, std::size_t& at) {
  const std::size_t start = at;
  while (at < line.size() && IsDigit(line[at])) ++at;
  return std::string(line.substr(start, at - start));
}

bool TakeSign(std::string_view line, std::size_t& at) {
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) return line[at++] == '-';
  return false;
}

// The letter counts as read even when no digits follow: "14e" takes 3 characters and has exponent
// 0.
int TakeExponent(std::string_view line, std::size_t& at) {
  if (at >= line.size()) return 0;
  const char letter = line[at];
  if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
  ++at;
  const bool negative = TakeSign(line, at);
  int exponent = 0;
  for (char digit : TakeDigits(line, at)) {
    // Capped at each digit, so the product stays near a million at most and the int cannot
    // overflow.
    exponent = std::min(exponent * 10 + (digit - '0'), kExponentLimit);
  }
  return negative ? -exponent : exponent;
}

// Whether a value out of single-precision range lies above it (and not below):
// the decimal 0.d1d2... x 10^m has m > 0 exactly when it is 1 or more.
bool AboveOne(const std::string& intDigits, const std::string& fracDigits, int exponent) {
  // For 0.001e50 the digits are "0001" with the first non-zero one at index 3, so m = 50 + 1 - 3 =
  // 48 and the value lies above.
  const std::string digits = intDigits + fracDigits;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return false;
  const long long magnitude =
      static_cast<long long>(exponent) + static_cast<long long>(intDigits.size()) - static_cast<long long>(firstNonZero);
  return magnitude > 0;
}

std::uint8_t PackPair(int pair) { return static_cast<std::uint8_t>(16 * (pair / 10) + pair % 10); }

}  // namespace

NumberScan ScanNumber(std::string_view line) {
  NumberScan scan;
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  const bool negative = TakeSign(line, at);
  const std::string intDigits = TakeDigits(line, at);
  std::string fracDigits;
  if (at < line.size() && line[at] == '.') {
    ++at;
    fracDigits = TakeDigits(line, at);
  }
  // Kept for a line without digits, where a lone sign or point still counts as read.
  scan.length = at;
  if (intDigits.empty() && fracDigits.empty()) return scan;
  scan.hasDigits = true;
  const int exponent = TakeExponent(line, at);
  scan.length = at;

  // One correctly rounded conversion of the exact decimal to single precision.
  const std::string number = (negative ? "-" : "") + (intDigits.empty() ? "0" : intDigits) + "." +
                             (fracDigits.empty() ? "0" : fracDigits) + "e" + std::to_string(exponent);
  float value = 0.0f;
  const std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    // from_chars reports both directions with the same error code and leaves value alone, so the
    // digits decide: too large gives no value, too small a signed zero.
    scan.value = AboveOne(intDigits, fracDigits, exponent) ? std::nullopt : std::optional(negative ? -0.0f : 0.0f);
  } else {
    scan.value = value;
  }
  return scan;
}

std::optional<float> ReadNumber(std::string_view line) { return ScanNumber(line).value; }

bool InTuningRange(std::optional<float> mhz) {
  if (!mhz) return false;
  // A float widens to double unchanged. A typed 29.99999 has become about 29.9999905 and is
  // refused, 29.99998 passes, and 0.15 passes because its float lies just above the limit.
  const double value = *mhz;
  return !(value > kHighestMhz || value < kLowestMhz);
}

int KiloHertz(float mhz) {
  // The product of a float and 1000 is exact in double; nearbyint rounds
  // halfway cases to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(static_cast<double>(mhz) * 1000.0));
}

std::string FrequencyText(int kiloHertz) {
  if (kiloHertz == 0) return " 0";
  std::string text = " ";
  const int whole = kiloHertz / 1000;
  int fraction = kiloHertz % 1000;
  if (whole != 0) text += std::to_string(whole);
  if (fraction != 0) {
    std::string digits = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text;
}

int HundredHertz(float mhz) {
  // The product is narrowed to float before the half is added; left in double, values close to a
  // half could round the other way.
  const float units = static_cast<float>(static_cast<double>(mhz) * 10000.0);
  return static_cast<int>(std::floor(static_cast<double>(units) + 0.5));
}

std::array<std::uint8_t, 4> FrequencyBytes(int hundredHertz) {
  // For 140740 (14.074 MHz) the pairs are 0, 74, 40 and 1, packed as 00 74 40 01.
  const int e = (hundredHertz % 10) * 10;
  const int c = (hundredHertz / 10) % 100;
  const int b = (hundredHertz / 1000) % 100;
  const int a = hundredHertz / 100000;
  return {PackPair(e), PackPair(c), PackPair(b), PackPair(a)};
}

std::optional<FrequencyEntry> ReadFrequencyEntry(std::string_view line) {
  const std::optional<float> mhz = ReadNumber(line);
  if (!InTuningRange(mhz)) return std::nullopt;
  return FrequencyEntry{FrequencyText(KiloHertz(*mhz)), FrequencyCommand(FrequencyBytes(HundredHertz(*mhz)))};
}

}  // namespace ft757::protocol
