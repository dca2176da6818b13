/*
 * Maps a key to the extended key it gives with Alt or Ctrl held. For Alt, a character is looked
 * for in the letter rows and the digit row, where its position gives the code, then in a table of
 * single characters. F1 to F10 are computed by offset for both modifiers, and the other extended
 * keys share one table with a column for each. What is not found becomes keys::kUnknown, still
 * wrapped as an extended key.
 */
#include "platform/backend/modified_keys.h"

#include <cstddef>
#include <string_view>

namespace ft757::platform::backend {
namespace {

// The letter rows of the keyboard and the scan code each row starts with.
struct LetterRow {
  std::string_view letters;
  std::uint8_t firstScanCode;
};
// Codes run on without gaps along a row, so the order of the letters matters: E, at index 2 of the
// first row, is 0x10 + 2 = 0x12.
constexpr LetterRow kLetterRows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};
constexpr std::string_view kDigitRow = "1234567890";  // 0x78-0x81
constexpr std::uint8_t kFirstAltDigit = 0x78;

struct AltCharacter {
  std::uint8_t character;
  std::uint8_t scanCode;
};
constexpr AltCharacter kAltCharacters[] = {
    {keys::kEscape, 0x01}, {keys::kBackspace, 0x0E}, {keys::kTab, 0xA5}, {keys::kReturn, 0x1C},
    {'-', 0x82},           {'=', 0x83},              {'[', 0x1A},        {']', 0x1B},
    {';', 0x27},           {'\'', 0x28},             {'`', 0x29},        {'\\', 0x2B},
    {',', 0x33},           {'.', 0x34},              {'/', 0x35},
};

struct ModifiedScanCodes {
  std::uint8_t plain;
  std::uint8_t alt;
  std::uint8_t ctrl;
};
// F11 and F12 stand here because their codes do not continue the F1-F10 runs: Alt+F10 is 0x71, but
// Alt+F11 is 0x8B.
constexpr ModifiedScanCodes kModified[] = {
    {keys::kUp, 0x98, 0x8D},   {keys::kDown, 0xA0, 0x91}, {keys::kLeft, 0x9B, 0x73}, {keys::kRight, 0x9D, 0x74},
    {keys::kHome, 0x97, 0x77}, {keys::kEnd, 0x9F, 0x75},  {keys::kPgUp, 0x99, 0x84}, {keys::kPgDn, 0xA1, 0x76},
    {keys::kIns, 0xA2, 0x92},  {keys::kDel, 0xA3, 0x93},  {keys::kF11, 0x8B, 0x89},  {keys::kF12, 0x8C, 0x8A},
};
// F1-F10 (59-68) with Alt are 0x68-0x71, with Ctrl 0x5E-0x67.
constexpr std::uint8_t kF10 = keys::kF1 + 9;
constexpr std::uint8_t kFirstAltF = 0x68;
constexpr std::uint8_t kFirstCtrlF = 0x5E;

std::uint8_t AltScanCodeOfCharacter(std::uint8_t character) {
  // The rows hold capitals only, so a to z are folded first: 'q' (113) becomes 'Q' (81). Other
  // characters pass unchanged.
  const std::uint8_t upper = character >= 'a' && character <= 'z' ? static_cast<std::uint8_t>(character - 32) : character;
  for (const LetterRow& row : kLetterRows) {
    if (const std::size_t at = row.letters.find(static_cast<char>(upper)); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.firstScanCode + at);
    }
  }
  if (const std::size_t at = kDigitRow.find(static_cast<char>(upper)); at != std::string_view::npos) {
    return static_cast<std::uint8_t>(kFirstAltDigit + at);
  }
  for (const AltCharacter& entry : kAltCharacters) {
    if (entry.character == character) return entry.scanCode;
  }
  return keys::kUnknown;
}

// Matches on the unmodified scan code; null means that the key has no entry, which both callers
// turn into keys::kUnknown.
const ModifiedScanCodes* ModifiedOf(std::uint8_t scanCode) {
  for (const ModifiedScanCodes& entry : kModified) {
    if (entry.plain == scanCode) return &entry;
  }
  return nullptr;
}

}  // namespace

Key WithAlt(Key key) {
  if (!key.Extended()) return ExtendedKey(AltScanCodeOfCharacter(key.character));
  if (key.scanCode >= keys::kF1 && key.scanCode <= kF10) {
    // With F1 at 59, F3 (61) gives 0x68 + 2 = 0x6A.
    return ExtendedKey(static_cast<std::uint8_t>(kFirstAltF + (key.scanCode - keys::kF1)));
  }
  const ModifiedScanCodes* entry = ModifiedOf(key.scanCode);
  return ExtendedKey(entry != nullptr ? entry->alt : keys::kUnknown);
}

Key WithCtrl(Key key) {
  if (!key.Extended()) return ExtendedKey(keys::kUnknown);
  if (key.scanCode >= keys::kF1 && key.scanCode <= kF10) {
    return ExtendedKey(static_cast<std::uint8_t>(kFirstCtrlF + (key.scanCode - keys::kF1)));
  }
  const ModifiedScanCodes* entry = ModifiedOf(key.scanCode);
  return ExtendedKey(entry != nullptr ? entry->ctrl : keys::kUnknown);
}

}  // namespace ft757::platform::backend
