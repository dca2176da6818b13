#pragma once
// The end-to-end figures: the real program in a pseudo-terminal, driven
// through idle waits, a run of commands, the scripted session, full repaints
// and repeated start-ups, checked against the program's code run in-process.

#include <string>

#include "figures.h"

namespace ft757::bench {

struct EndToEndOptions {
  std::string binary;
  int commands = 1000;
  int sessionKeys = 1000;
  double idleSeconds = 10.0;
  double noticeSeconds = 2.0;  // measured inside the three-second notice
  int startUps = 20;
  int floorKeys = 1000;
  std::string perKeyFile;  // when set, every key's figures as CSV
};

// Adds the rows of figures 1 to 5; throws std::runtime_error when the
// program misbehaves (hangs, crashes, or does not do what the script says).
void RunEndToEnd(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
