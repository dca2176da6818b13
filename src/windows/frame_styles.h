#pragma once

#include <array>
#include <cstdint>

namespace ft757::windows {

// Each style: top-left, top-right, bottom-left, bottom-right, vertical, horizontal.
using FrameStyle = std::array<std::uint8_t, 6>;
inline constexpr int kFrameStyleCount = 17;

extern const std::array<FrameStyle, kFrameStyleCount> FrameStyles;

}  // namespace ft757::windows
