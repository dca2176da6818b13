/*
 * Builds key values for tests to feed to the program. Cursor keys, Home and End become extended
 * keys; Return, Escape and characters become ordinary ones.
 */
#pragma once
// The PC keys a test types, by name.

#include <cstdint>

#include "platform/keyboard.h"

namespace ft757::testing {

inline platform::Key Left() { return platform::ExtendedKey(platform::keys::kLeft); }
inline platform::Key Right() { return platform::ExtendedKey(platform::keys::kRight); }
inline platform::Key Up() { return platform::ExtendedKey(platform::keys::kUp); }
inline platform::Key Down() { return platform::ExtendedKey(platform::keys::kDown); }
inline platform::Key Home() { return platform::ExtendedKey(platform::keys::kHome); }
inline platform::Key End() { return platform::ExtendedKey(platform::keys::kEnd); }
inline platform::Key Return() { return platform::CharKey(platform::keys::kReturn); }
inline platform::Key Escape() { return platform::CharKey(platform::keys::kEscape); }
// The cast turns a char that is negative where char is signed into its byte value, so -1 becomes
// 255.
inline platform::Key Char(char c) { return platform::CharKey(static_cast<std::uint8_t>(c)); }

}  // namespace ft757::testing
