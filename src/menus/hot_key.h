#pragma once

#include <cstdint>

namespace ft757 {

// The capital a hot key is compared by: ASCII a-z and the code page 437
// letters ä ö ü é ñ å ç become A-Z and Ä Ö Ü É Ñ Å Ç; nothing else changes.
std::uint8_t HotKeyCapital(std::uint8_t character);

}  // namespace ft757
