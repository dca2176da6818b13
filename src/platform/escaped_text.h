#pragma once
// Text from outside (a device name, a typed word, an environment variable) on
// its way into a message for the terminal: a control character in it would be
// carried out by the terminal, so each one is shown as an escape instead.

#include <string>
#include <string_view>

namespace ft757::platform {

// Escape as `\e`, every other control character (C0, DEL, and C1 in its
// UTF-8 form or as a byte of its own outside a UTF-8 sequence) as `\x..` per
// byte; everything else stays as it is. With
// `keepLineBreaks` a line feed stays a line break, for messages of more than
// one line.
std::string EscapeControls(std::string_view text, bool keepLineBreaks = false);

}  // namespace ft757::platform
