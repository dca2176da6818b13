#pragma once
// Alt with a character key: on the PC one extended key, the scan code of the
// key the character sits on (the US layout: Alt+Q is 0x10, Alt+A 0x1E,
// Alt+Z 0x2C, Alt+1 0x78). Shared by every keyboard backend.

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace ft757 {

// Alt+`character` (either case), or nothing for a character no key of the
// PC keyboard has.
std::optional<Key> AltKey(char32_t character);

}  // namespace ft757
