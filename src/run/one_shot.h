#pragma once
// Commands given on the command line: sent at once, one block each, without
// a screen and without a terminal, each reported as one line.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cat/command_trace.h"
#include "platform/ending_signals.h"
#include "platform/serial_line.h"
#include "protocol/cat_command.h"

namespace ft757::run {

// Every word checked before anything is sent: the commands, or empty with
// the first word that is none and why in `error`.
std::vector<protocol::CatCommand> ReadSendWords(const std::vector<std::string>& words, std::string& error);

struct OneShot {
  std::string device;
  std::vector<protocol::CatCommand> commands;
  // Opens the port, held exclusively; null with the operator's message.
  std::function<std::unique_ptr<platform::SerialLine>(std::string& error)> openPort;
  cat::CommandTrace* trace = nullptr;  // null: no trace
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  // Looked at before each block and after the last; null: never asked to end.
  platform::EndingSignals* signals = nullptr;
};

// Sends the commands in order, stopping at the first that does not go out.
// Returns the exit status: done, or failed when the port could not be opened
// or a block not sent; the blocks not sent are then named. A signal ends the
// run between two blocks, never inside one, with 128 + its number; the
// blocks it kept back are named as well.
int RunOneShot(const OneShot& run);

}  // namespace ft757::run
