#pragma once
// The walk through the screens that a build not of this machine (under wine,
// under qemu-user) goes: a frequency typed into its dialog, then the mode
// list, then quitting.

#include <cstdint>
#include <string>
#include <vector>

#include "expected_screen.h"
#include "tmux_session.h"

namespace ft757::e2e {

// With `frame` on the screen and the bar on "Frequenz" in it, "F" opens the
// frequency dialog, empty, and `text` typed into it is shown there.
void TypeFrequency(TmuxSession& session, const ExpectedScreen& frame, const std::string& text);

// With `frame` on the screen, the bar on "Frequenz", after the frequency
// `frequencyText` went out and `bytes` arrived in all: "B", Down, Return
// sends USB and shows the list again on it; Escape closes it, Escape on the
// bar ends the program with status 0, nothing else sent and nothing on
// standard error, the terminal blank and its cursor shown again.
void ChooseUsbThenQuit(TmuxSession& session, ExpectedScreen frame, const std::string& frequencyText,
                       std::vector<std::uint8_t> bytes);

}  // namespace ft757::e2e
