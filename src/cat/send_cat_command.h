#pragma once

#include <string_view>

#include "cat/station.h"
#include "platform/serial_line.h"
#include "protocol/cat_command.h"

namespace ft757 {

// The six bytes of the command to the line, in one go: the one sender of the
// screen program and of commands given on the command line alike.
SerialWriteResult SendBlock(SerialLine& serial, const CatCommand& command);

// The only way anything reaches the transceiver from the screen: writes the
// status line on row 23, then the six bytes of the command. When the write fails, the status
// line and the last frequency text are put back as they were and the message
// about the port is shown until a key is pressed. Returns what the serial
// line reported for the write.
SerialWriteResult SendCatCommand(Station& station, std::string_view frequencyText, std::string_view modeText,
                                 std::string_view vfoText, const CatCommand& command);

// The same without the message: the status line and the last frequency text
// are put back when the write fails, and the caller says so.
SerialWriteResult SendWithStatusLine(Station& station, std::string_view frequencyText, std::string_view modeText,
                                     std::string_view vfoText, const CatCommand& command);

}  // namespace ft757
