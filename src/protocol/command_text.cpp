/*
 * Words a decoded command as a keyword and, where it has one, a value, and a refused block as its
 * fault text. A raw block goes through the decoder first, and its line puts the hex bytes before
 * the words. The decoder in turn calls the megahertz text here for its range faults, so a change
 * of that format shows in both.
 */
#include "protocol/command_text.h"

#include <cstdio>

namespace ft757::protocol {

std::string MegahertzText(int frequency) {
  char text[24];
  // The fraction is padded to five digits: 700500 gives 7 and 500, written "7.00500".
  std::snprintf(text, sizeof text, "%d.%05d", frequency / 100000, frequency % 100000);
  return text;
}

std::string ModeText(int mode) {
  // A code outside 0-5 is shown as its number and never reaches the table index.
  if (mode < 0 || mode > modes::kFm) return "mode " + std::to_string(mode);
  return std::string(kModeTexts[static_cast<std::size_t>(mode)]);
}

char VfoLetter(int vfo) { return vfo == 0 ? 'A' : 'B'; }

std::string OnOffText(bool on) { return on ? "on" : "off"; }

std::string RuleText(bool amateurBands) { return amateurBands ? "Amateurband" : "Gesamt"; }

const char* CommandKeyword(CommandKind kind) {
  switch (kind) {
    case CommandKind::kSetFrequency: return "FREQ";
    case CommandKind::kSetMode: return "MODE";
    case CommandKind::kSelectVfo: return "VFO";
    case CommandKind::kSplit: return "SPLIT";
    case CommandKind::kSteppingRule: return "STEP-RULE";
    case CommandKind::kStepUp: return "UP";
    case CommandKind::kStepDown: return "DOWN";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::string CommandValueText(const RadioCommand& command) {
  switch (command.kind) {
    case CommandKind::kSetFrequency: return MegahertzText(command.value) + " MHz";
    case CommandKind::kSetMode: return ModeText(command.value);
    case CommandKind::kSelectVfo: return std::string(1, VfoLetter(command.value));
    case CommandKind::kSplit: return OnOffText(command.value != 0);
    case CommandKind::kSteppingRule: return RuleText(command.value != 0);
    case CommandKind::kStepUp:
    case CommandKind::kStepDown: return {};
  }
  return {};
}

std::string BlockWords(const CatCommand& block) { return MeaningWords(DecodeCommand(block)); }

std::string MeaningWords(const BlockMeaning& meaning) {
  if (!meaning.command) return "FAULT " + meaning.fault;
  const std::string value = CommandValueText(*meaning.command);
  // Steps have an empty value, so their keyword stands without a trailing space.
  return std::string(CommandKeyword(meaning.command->kind)) + (value.empty() ? "" : " " + value);
}

std::string BlockLine(const CatCommand& block) {
  const auto bytes = CommandBytes(block);
  return HexBytes(bytes) + "  " + BlockWords(block);
}

std::string HexBytes(std::span<const std::uint8_t> bytes, bool upperCase) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, upperCase ? "%02X" : "%02x", byte);
    // The space goes before each byte but the first; no bytes give an empty text.
    if (!text.empty()) text += ' ';
    text += hex;
  }
  return text;
}

}  // namespace ft757::protocol
