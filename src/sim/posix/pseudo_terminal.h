#pragma once
// The simulator's end of the line: a pseudo-terminal pair whose slave side
// the program opens as its serial port.

#include <string>

namespace ft757::sim {

struct SimLine {
  int master = -1;       // where the program's bytes arrive; never written
  int slave = -1;        // our own handle on the slave side, held for the whole run
  int watch = -1;        // inotify descriptor that sees the slave being opened and closed
  std::string path;      // the slave's device, /dev/pts/N
  std::string linkPath;  // our symbolic link to it, if asked for
};

// Opens the pair, sets the slave up like the radio's port and starts watching
// who opens it. On failure leaves a message in `error`.
bool OpenSimLine(SimLine& line, std::string& error);

// 4800 baud, 8 data bits, no parity, 2 stop bits, raw, no flow control.
bool SetRadioPortSettings(int fd, std::string& error);

// After a writer has gone: the radio port's settings again, and exclusive
// use (which the program asks for) lifted, so that the next run may open it.
void ResetAfterWriter(SimLine& line);

// Makes `linkPath` a symbolic link to the slave. An existing symbolic link is
// replaced; anything else there is left alone and refused.
bool LinkSimLine(SimLine& line, const std::string& linkPath, std::string& error);

// Closes everything and removes our link, if it still points to our line.
void CloseSimLine(SimLine& line);

}  // namespace ft757::sim
