#pragma once
// The prompt on the bottom row that waits for any key, and the hint line that
// it gives back afterwards. Used by the information screen and by the message
// about a failed command.

#include <string_view>

#include "cat/station.h"
#include "platform/language.h"

namespace ft757::cat {

// The hint on row 25, written by the main loop and again after each key
// prompt. The German one keeps the spelling it has always had.
inline constexpr platform::Wording kHintText{"Coursortasten w\x84hlen - Return aktiviert",
                                             "Cursor keys select - Return activates"};
inline constexpr int kHintRow = 25;

// Which keys may end the prompt: also one typed ahead (the information
// screen), or only one pressed after the prompt is on the screen (a message
// about something the user did not see coming, which a key typed meanwhile
// must not close unread).
enum class TypedAhead { kCounts, kThrownAway };

// The prompt on row 25: waits for one key and throws it away.
void WaitForKey(Station& station, TypedAhead typedAhead = TypedAhead::kCounts);

}  // namespace ft757::cat
