#pragma once

#include <string_view>

#include "cat/station.h"
#include "platform/serial_line.h"
#include "protocol/cat_command.h"

namespace ft757::cat {

// A command from the menus or the frequency dialog, through the station's
// transmitter: the status line on row 23 with these texts, then the six
// bytes. When the write fails, the status line and the last frequency text
// are put back as they were and the message about the port is shown until a
// key is pressed. Returns what the serial line reported for the write.
platform::SerialWriteResult SendCatCommand(Station& station, std::string_view frequencyText, std::string_view modeText,
                                 std::string_view vfoText, const protocol::CatCommand& command);

}  // namespace ft757::cat
