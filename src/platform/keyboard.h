#pragma once
// The PC keyboard: one key is one character, or, for an extended key, the
// character 0 and the key's scan code.

#include <cstdint>

namespace ft757::platform {

struct Key {
  std::uint8_t character = 0;  // 0 for an extended key
  std::uint8_t scanCode = 0;   // set only for an extended key
  bool Extended() const { return character == 0; }
};

// Characters and scan codes of the keys the system looks at.
namespace keys {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kReturn = 13;
inline constexpr std::uint8_t kEscape = 27;

inline constexpr std::uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
// An extended key the PC keyboard has no scan code for (Alt with a character
// that has no Alt code): nothing looks at it, so it acts only where any key does.
inline constexpr std::uint8_t kUnknown = 0;
}  // namespace keys

constexpr Key CharKey(std::uint8_t character) { return Key{character, 0}; }
constexpr Key ExtendedKey(std::uint8_t scanCode) { return Key{0, scanCode}; }

// The queue of keys typed and not yet taken. It only holds them: the wait
// (platform/wait.h) takes what the terminal or console sent into it, and
// brings the screen up to date before it sleeps.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Is a key queued? Consumes nothing and never waits.
  virtual bool KeyWaiting() = 0;
  // Takes the first key queued; one is, after the wait for a key.
  virtual Key ReadKey() = 0;
  // Throws away every key queued.
  virtual void DiscardTypedAhead() = 0;
};

}  // namespace ft757::platform
