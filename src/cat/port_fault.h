#pragma once
// The message when a command could not be written to the serial port: a
// window in the colours of the information screen that names the device and
// the reason (and, when part of the block went out, how much), a beep, and
// the key prompt. The program goes on afterwards.

#include <string>
#include <string_view>

#include "cat/station.h"
#include "platform/language.h"
#include "platform/serial_line.h"

namespace ft757::cat {

// The reason in the screens' language for the usual errors, else the
// system's own words; code page 437, at most kPortFaultLineLength characters.
std::string PortFaultReason(const platform::SerialWriteResult& failure, platform::Language language);

// The line for a block of which only `sent` bytes went out: the radio got
// half a command.
std::string PartSentLine(std::size_t sent, platform::Language language);

// The longest line of the message: the window's interior less a blank each side.
inline constexpr std::size_t kPortFaultLineLength = 64;

// A sentence cut to `room` characters, its start kept and "..." where it was
// cut.
std::string KeepStart(const std::string& text, std::size_t room);

// Shows the message over whatever is open, waits for a key pressed after it
// is on the screen and closes it again.
void ShowPortFault(Station& station, const platform::SerialWriteResult& failure);

}  // namespace ft757::cat
