#include "net/request_values.h"

#include <charconv>

#include "protocol/command_words.h"

namespace ft757::net {
namespace {

constexpr int kNarrowCwWidest = 800;  // Hz: a CW passband up to this is the narrow filter

bool AllDigits(std::string_view text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<long long> ReadInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value);
  if (text.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return value;
}

struct NamedMode {
  std::string_view name;
  std::uint8_t code;
};

constexpr NamedMode kPlainModes[] = {
    {"USB", modes::kUsb},
    {"LSB", modes::kLsb},
    {"AM", modes::kAm},
    {"FM", modes::kFm},
};

}  // namespace

std::optional<CatCommand> FrequencyBlock(std::string_view hz) {
  const std::size_t point = hz.find('.');
  std::string whole(hz.substr(0, point));
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : hz.substr(point + 1);
  if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
  // Shift the point six places left, exactly: digits, never a binary value.
  if (whole.size() < 7) whole.insert(0, 7 - whole.size(), '0');
  const std::string mhz = whole.substr(0, whole.size() - 6) + "." + whole.substr(whole.size() - 6) + std::string(fraction);
  const WordCommand word = ReadCommandWord(mhz);
  if (!word.Ok()) return std::nullopt;
  return word.command;
}

std::optional<std::uint8_t> ModeCode(std::string_view mode, std::string_view passband) {
  const std::optional<long long> width = ReadInteger(passband);
  if (!width || *width < -1) return std::nullopt;
  if (SameLetters(mode, "CW")) {
    return *width >= 1 && *width <= kNarrowCwWidest ? modes::kCwNarrow : modes::kCwWide;
  }
  for (const NamedMode& named : kPlainModes) {
    if (SameLetters(mode, named.name)) return named.code;
  }
  return std::nullopt;
}

std::string ModeNameForClients(std::uint8_t mode) {
  if (mode == modes::kCwWide || mode == modes::kCwNarrow) return "CW";
  for (const NamedMode& named : kPlainModes) {
    if (named.code == mode) return std::string(named.name);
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
