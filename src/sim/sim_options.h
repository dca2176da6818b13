#pragma once
// The command line of the simulator.

#include <span>
#include <string>
#include <string_view>

namespace ft757::sim {

struct SimOptions {
  std::string logPath;   // --log FILE: the decoded lines also go there
  std::string linkPath;  // --link PATH: a symbolic link to the line's device
  bool once = false;     // --once: end when the last writer closes the line
  bool showState = false;  // --state: the model's state after every command
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the command line was fine
};

ParsedOptions ParseSimOptions(std::span<const std::string_view> args);

std::string SimHelpText();

// Exit statuses.
inline constexpr int kExitClean = 0;
inline constexpr int kExitFaults = 1;
inline constexpr int kExitTrouble = 2;  // bad command line, or the line could not be set up

}  // namespace ft757::sim
