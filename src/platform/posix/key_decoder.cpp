#include "platform/posix/key_decoder.h"

#include <optional>

#include "platform/backend/modified_keys.h"
#include "platform/posix/key_map.h"

namespace ft757::platform::posix {
namespace {

std::optional<Key> KeyOf(const TerminalReport& report) {
  if (std::optional<Key> key = MapTerminalInput(report.keyCode, report.code)) return key;
  if (report.keyCode && !report.name.empty()) return MapNamedKey(report.name);
  return std::nullopt;
}

bool IsEscape(const std::optional<Key>& key) { return key && !key->Extended() && key->character == keys::kEscape; }

}  // namespace

std::vector<Key> DecodeTerminalInput(std::span<const TerminalReport> reports) {
  std::vector<Key> decoded;
  bool escapeHeld = false;  // an Escape whose next report decides what it is
  for (const TerminalReport& report : reports) {
    const std::optional<Key> key = KeyOf(report);
    if (!escapeHeld) {
      if (IsEscape(key)) {
        escapeHeld = true;
      } else if (key) {
        decoded.push_back(*key);
      }
      continue;
    }
    // Escape twice is two Escapes (typed ahead, it leaves a list and then the
    // bar), the second again waiting for what follows it.
    if (IsEscape(key)) {
      decoded.push_back(CharKey(keys::kEscape));
      continue;
    }
    escapeHeld = false;
    decoded.push_back(key ? backend::WithAlt(*key) : ExtendedKey(keys::kUnknown));
  }
  if (escapeHeld) decoded.push_back(CharKey(keys::kEscape));
  return decoded;
}

}  // namespace ft757::platform::posix
