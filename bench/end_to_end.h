#pragma once
// The end-to-end figures: the real program in a pseudo-terminal, driven
// through idle waits, runs of commands, the scripted session (keys back to
// back and at typing pace), the three-second notice, full repaints, keys
// typed ahead, repeated start-ups and one-shot runs, checked against the
// program's code run in-process.

#include <string>

#include "figures.h"

namespace ft757::bench {

struct EndToEndOptions {
  std::string binary;
  int commands = 1000;
  int sessionKeys = 1000;
  double idleSeconds = 10.0;
  // At typing pace a key comes every paceMs, so the program is idle between
  // keys as it is for a user; enough keys for a 99th percentile.
  int paceMs = 50;
  int pacedCommands = 300;
  int pacedSessionKeys = 400;
  int escapes = 200;        // lists closed with a lone Escape, besides the sessions' own
  int burstCommands = 200;  // typed ahead in one write
  int startUps = 20;
  int oneShotRuns = 50;  // runs of the one-shot mode, six words each
  int floorKeys = 1000;
  // Requests of each kind to the network control port (0: none, for a
  // build without it).
  int networkRequests = 1000;
  std::string perKeyFile;  // when set, every key's figures as CSV
};

// Adds the rows of figures 1 to 5, 7 and 8; throws std::runtime_error when the
// program misbehaves (hangs, crashes, or does not do what the script says).
void RunEndToEnd(const EndToEndOptions& options, Table& table);

}  // namespace ft757::bench
