#pragma once

namespace ft757::platform::posix {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, before
// anything else is opened: otherwise the serial port would take the lowest
// free one, and the screen would be written to the radio, or keys read from it.
void OpenClosedStandardDescriptors();

}  // namespace ft757::platform::posix
