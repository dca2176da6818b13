#pragma once

#include <string_view>

namespace ft757 {

// The hint on row 25, written by the main loop and again after each key prompt.
inline constexpr std::string_view kHintText = "Coursortasten w\x84hlen - Return aktiviert";
inline constexpr int kHintRow = 25;

}  // namespace ft757
