#include "net/request_values.h"

#include <algorithm>
#include <charconv>

#include "net/mode_names.h"
#include "net/same_letters.h"
#include "protocol/frequency.h"

namespace ft757::net {
namespace {

namespace modes = protocol::modes;

constexpr double kNarrowCwWidest = 800;  // Hz: a CW passband up to this is the narrow filter
// Far beyond any exponent a value in range can have; saturating here keeps
// the verdict "too large" or "too small".
constexpr long kExponentLimit = 100000;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A number as the clients write one: [+|-] digits [. digits] [e|E [+|-]
// digits], with at least one digit before the exponent. Nothing else: no
// blanks, no nan or inf, no hex.
struct Decimal {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  long exponent = 0;
};

std::optional<Decimal> ReadDecimal(std::string_view text) {
  Decimal number;
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return text.substr(start, at - start);
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.negative = text[at++] == '-';
  number.whole = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    number.fraction = digits();
  }
  if (number.whole.empty() && number.fraction.empty()) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::string_view exponent = digits();
    if (exponent.empty()) return std::nullopt;
    for (char digit : exponent) number.exponent = std::min(number.exponent * 10 + (digit - '0'), kExponentLimit);
    if (negative) number.exponent = -number.exponent;
  }
  if (at != text.size()) return std::nullopt;
  return number;
}

// The number as one text with its exponent moved by `shift`, leading zeros
// dropped: the same value, for a conversion that reads it exactly.
std::string Scaled(const Decimal& number, long shift) {
  std::string_view whole = number.whole;
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  std::string text = number.negative ? "-" : "";
  text.append(whole.empty() ? "0" : whole).append(".");
  text.append(number.fraction.empty() ? "0" : number.fraction).append("e");
  return text.append(std::to_string(number.exponent + shift));
}

}  // namespace

std::optional<protocol::CatCommand> FrequencyBlock(std::string_view hz) {
  const std::optional<Decimal> number = ReadDecimal(hz);
  if (!number || number->negative) return std::nullopt;
  // HZ x 10^-6 MHz, read the way the frequency dialog and --send read a
  // number: one correctly rounded conversion of the exact decimal.
  const std::optional<protocol::FrequencyEntry> entry = protocol::ReadFrequencyEntry(Scaled(*number, -6));
  if (!entry) return std::nullopt;
  return entry->command;
}

std::optional<double> ReadPassband(std::string_view text) {
  const std::optional<Decimal> number = ReadDecimal(text);
  if (!number) return std::nullopt;
  const std::string exact = Scaled(*number, 0);
  double value = 0;
  const std::from_chars_result read = std::from_chars(exact.data(), exact.data() + exact.size(), value);
  if (read.ec != std::errc() || read.ptr != exact.data() + exact.size()) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> ModeCode(std::string_view mode, std::string_view passband) {
  const std::optional<double> width = ReadPassband(passband);
  // -1 keeps the passband, 0 is the client's normal one.
  if (!width || (*width < 0 && *width != -1)) return std::nullopt;
  const ClientMode* named = FindClientMode(mode);
  if (named == nullptr) return std::nullopt;
  if (named->mode == modes::kCwWide) {
    return *width > 0 && *width <= kNarrowCwWidest ? modes::kCwNarrow : modes::kCwWide;
  }
  return named->mode;
}

std::string ModeNameForClients(std::uint8_t mode) {
  if (mode == modes::kCwNarrow) mode = modes::kCwWide;
  for (const ClientMode& named : ClientModes()) {
    if (named.radiosOwn && named.mode == mode) return std::string(named.name);
  }
  return "None";
}

int Passband(std::uint8_t mode) {
  switch (mode) {
    case modes::kLsb:
    case modes::kUsb:
      return 2400;
    case modes::kCwWide:
      return 1000;
    case modes::kCwNarrow:
      return 600;
    case modes::kAm:
      return 6000;
    case modes::kFm:
      return 15000;
    default:
      return 0;
  }
}

std::optional<int> VfoNumber(std::string_view name, int current) {
  if (SameLetters(name, "VFOA") || SameLetters(name, "Main")) return 0;
  if (SameLetters(name, "VFOB") || SameLetters(name, "Sub")) return 1;
  if (IsCurrentVfo(name)) return current;
  return std::nullopt;
}

bool IsCurrentVfo(std::string_view name) { return SameLetters(name, "currVFO"); }

std::string VfoName(int vfo) { return vfo == 0 ? "VFOA" : "VFOB"; }

}  // namespace ft757::net
