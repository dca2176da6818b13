/*
 * Writes the sent state as five lines plus a check line and reads that text back. SentStateText
 * and ReadSentStateText mirror each other: header, one line per VFO, selection, split, then a hash
 * over everything before the check line. The reader compares the hash first and then still tests
 * each line, returning nothing at the first mismatch, so a caller gets a whole state or none. A
 * change to the layout has to be made in both.
 */
#include "protocol/sent_state_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/cat_command.h"
#include "protocol/command_text.h"

namespace ft757::protocol {
namespace {

constexpr std::string_view kHeader = "ft757cat sent 1";
constexpr std::string_view kNone = "-";
constexpr std::array<std::string_view, 2> kVfoWords = {"A", "B"};
// Within what a frequency block carries: up to 99.99999 MHz in 10 Hz.
constexpr std::int64_t kHighestHz = 99'999'990;
// A client's mode name: a protocol name such as PKTUSB.
constexpr std::size_t kLongestModeName = 16;

// FNV-1a over the lines before the check.
std::uint32_t Check(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char ch : text) {
    // The cast gives the same hash whether char is signed or not.
    hash ^= static_cast<std::uint8_t>(ch);
    hash *= 16777619u;
  }
  return hash;
}

std::string Hex(std::uint32_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Filled from the right and padded with zeros, since the reader expects exactly eight digits.
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // A separator at the end yields an empty last part, and two in a row an empty one between
    // them. The parts are views into text and last only as long as it does.
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

template <typename Number>
std::optional<Number> ReadNumber(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops without an error at the first character that does not fit, so the end is
  // compared too: "12x" is refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Capitals and digits only: a blank or a line end in a name would break the line apart, and "-"
// stays free to mean none.
bool IsModeName(std::string_view name) {
  if (name.empty() || name.size() > kLongestModeName) return false;
  for (const char ch : name) {
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
  }
  return true;
}

std::optional<int> Index(std::string_view word, std::span<const std::string_view> words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<VfoSent> ReadVfo(std::string_view line, std::string_view name) {
  const std::vector<std::string_view> words = Split(line, ' ');
  if (words.size() != 4 || words[0] != name) return std::nullopt;
  VfoSent vfo;
  const std::optional<std::int64_t> hz = ReadNumber<std::int64_t>(words[1]);
  // A minus sign gets through from_chars for a signed type, hence the test below 0. 0 itself
  // passes and means not known.
  if (!hz || *hz < 0 || *hz > kHighestHz || *hz % 10 != 0) return std::nullopt;
  vfo.frequencyHz = *hz;
  if (words[2] != kNone) {
    // The position in kModeTexts is the mode code: "USB" gives 1.
    const std::optional<int> mode = Index(words[2], kModeTexts);
    if (!mode) return std::nullopt;
    vfo.mode = static_cast<std::uint8_t>(*mode);
  }
  if (words[3] != kNone) {
    // A name only stands for a mode that went out.
    if (!vfo.mode || !IsModeName(words[3])) return std::nullopt;
    vfo.modeName = std::string(words[3]);
  }
  return vfo;
}

}  // namespace

std::string SentStateText(const SentState& state) {
  std::string text = std::string(kHeader) + "\n";
  for (std::size_t i = 0; i < state.vfos.size(); ++i) {
    const VfoSent& vfo = state.vfos[i];
    // Without a known mode the name is written as "-" as well, because ReadVfo refuses a name that
    // has no mode.
    const bool known = vfo.mode && *vfo.mode < kModeTexts.size();
    text += std::string(kVfoWords[i]) + " " + std::to_string(vfo.frequencyHz) + " " +
            std::string(known ? kModeTexts[*vfo.mode] : kNone) + " " +
            (known && IsModeName(vfo.modeName) ? vfo.modeName : std::string(kNone)) + "\n";
  }
  text += "selected " + std::string(kVfoWords[state.vfo == 1 ? 1 : 0]) + "\n";
  text += std::string("split ") + (state.split ? "1" : "0") + "\n";
  return text + "check " + Hex(Check(text)) + "\n";
}

std::optional<SentState> ReadSentStateText(std::string_view text) {
  const std::size_t check = text.rfind("check ");
  // The last "check " has to start a line, not sit inside one.
  if (check == std::string_view::npos || (check > 0 && text[check - 1] != '\n')) return std::nullopt;
  const std::string_view body = text.substr(0, check);
  const std::string_view checkLine = text.substr(check + 6);
  // Eight digits and the line end; a text cut short or continued after the check fails here.
  if (checkLine.size() != 9 || checkLine.back() != '\n') return std::nullopt;
  const std::optional<std::uint32_t> sum = ReadNumber<std::uint32_t>(checkLine.substr(0, 8), 16);
  if (!sum || *sum != Check(body)) return std::nullopt;
  std::vector<std::string_view> lines = Split(body, '\n');
  // The body ends in a line end: its last part is empty.
  if (lines.size() != 6 || !lines.back().empty() || lines[0] != kHeader) return std::nullopt;
  SentState state;
  for (std::size_t i = 0; i < state.vfos.size(); ++i) {
    const std::optional<VfoSent> vfo = ReadVfo(lines[1 + i], kVfoWords[i]);
    if (!vfo) return std::nullopt;
    state.vfos[i] = *vfo;
  }
  if (lines[3] == "selected A") {
    state.vfo = 0;
  } else if (lines[3] == "selected B") {
    state.vfo = 1;
  } else {
    return std::nullopt;
  }
  if (lines[4] == "split 0" || lines[4] == "split 1") {
    state.split = lines[4] == "split 1";
  } else {
    return std::nullopt;
  }
  return state;
}

}  // namespace ft757::protocol
