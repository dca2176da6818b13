/*
 * Turns one word into a radio command, or into a sentence saying why it is none. The word is put
 * into lower case, measured against the length limit and looked up in a fixed table; what is not
 * found there must be a number from its first character to its last. Such a number goes to
 * ReadFrequencyEntry, so range, rounding and bytes are the dialog's. ReadFrequencyWord takes the
 * same path without the table. A result counts as a command exactly when its error text is empty,
 * so each refusal needs a text.
 */
#include "protocol/command_words.h"

#include <cctype>
#include <string>

namespace ft757::protocol {
namespace {

struct NamedCommand {
  std::string_view word;
  CatCommand command;
};

// The commands of the mode, VFO and stepping lists, by the same constructors
// the lists send with.
const NamedCommand kNamedCommands[] = {
    {"lsb", ModeCommand(modes::kLsb)},
    {"usb", ModeCommand(modes::kUsb)},
    {"cw-w", ModeCommand(modes::kCwWide)},
    {"cw-n", ModeCommand(modes::kCwNarrow)},
    {"am", ModeCommand(modes::kAm)},
    {"fm", ModeCommand(modes::kFm)},
    {"vfo-a", VfoCommand(0)},
    {"vfo-b", VfoCommand(1)},
    {"split-on", SplitCommand(true)},
    {"split-off", SplitCommand(false)},
    {"up", StepUpCommand()},
    {"down", StepDownCommand()},
    {"ham-steps", SteppingRuleCommand(true)},
    {"all-steps", SteppingRuleCommand(false)},
};

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A number the frequency dialog reads to its last character, nothing in
// front: [sign] digits [. digits] or [sign] . digits, then an optional
// exponent (E or D, an optional sign, digits).
bool IsWholeNumber(std::string_view word) {
  // Callers have made sure that the word is not empty, so word[0] exists. ScanNumber skips leading
  // blanks and stops at the first character that does not fit: of "14.074mhz" it takes 6 of 9
  // characters, and the word is refused.
  const NumberScan scan = ScanNumber(word);
  return word[0] != ' ' && scan.hasDigits && scan.length == word.size();
}

bool LooksLikeANumber(std::string_view word) {
  return !word.empty() && (IsDigit(word[0]) || word[0] == '.' || word[0] == '+' || word[0] == '-');
}

std::string WordList() {
  std::string list;
  for (const NamedCommand& named : kNamedCommands) {
    if (!list.empty()) list += ", ";
    list += named.word;
  }
  return list;
}

WordCommand Refused(std::string why) { return {{}, std::move(why)}; }

std::string TooLong(std::size_t length) {
  return std::to_string(length) + " characters, longer than the frequency dialog's line of " +
         std::to_string(kLongestWord);
}

std::string Lower(std::string_view word) {
  std::string lower(word);
  // tolower is undefined for a negative char, so each one passes through unsigned char first.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

// `lower` is known to look like a number.
FrequencyWord ReadNumberWord(const std::string& lower) {
  if (!IsWholeNumber(lower)) {
    // With "14,074" the scan stops after "14", so the word is not whole and the comma gets a hint
    // of its own.
    if (lower.find(',') != std::string::npos) return {std::nullopt, "a frequency takes a decimal point, not a comma"};
    return {std::nullopt, "not a frequency in MHz: digits, a decimal point and digits, nothing else (e.g. 14.074)"};
  }
  std::optional<FrequencyEntry> entry = ReadFrequencyEntry(lower);
  if (!entry) return {std::nullopt, "outside the tuning range, 0.15 to 29.99998 MHz"};
  return {std::move(entry), {}};
}

}  // namespace

WordCommand ReadCommandWord(std::string_view word) {
  const std::string lower = Lower(word);
  if (lower.empty()) return Refused("an empty word is no command");
  if (lower.size() > kLongestWord) return Refused(TooLong(lower.size()));
  for (const NamedCommand& named : kNamedCommands) {
    if (named.word == lower) return {named.command, {}};
  }
  if (!LooksLikeANumber(lower)) {
    return Refused("not a frequency in MHz nor one of the words " + WordList());
  }
  const FrequencyWord frequency = ReadNumberWord(lower);
  if (!frequency.entry) return Refused(frequency.error);
  return {frequency.entry->command, {}};
}

FrequencyWord ReadFrequencyWord(std::string_view word) {
  const std::string lower = Lower(word);
  if (lower.size() > kLongestWord) return {std::nullopt, TooLong(lower.size())};
  // An empty word fails this test too, so it needs no check of its own.
  if (!LooksLikeANumber(lower)) return {std::nullopt, "not a frequency in MHz (e.g. 14.074)"};
  return ReadNumberWord(lower);
}

}  // namespace ft757::protocol
