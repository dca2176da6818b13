#pragma once
// The built program run straight from the test, without a terminal, the way a
// script or another program runs it: standard input from /dev/null, standard
// output and standard error into pipes (or closed), the exit status back.

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ft757::e2e {

struct ProgramRunOptions {
  std::vector<std::string> arguments{};
  // FT757_PORT for the program; empty: the variable is not set.
  std::string port{};
  // Further variables, set after the test's own environment.
  std::vector<std::pair<std::string, std::string>> environment{};
  // Descriptors 0 or 1 the program starts without.
  bool closeStdin = false;
  bool closeStdout = false;
  // Standard output a pipe whose reader has gone before the program starts.
  bool brokenStdout = false;
  // Standard error this descriptor of the test's (a pipe it does not read, a
  // terminal) in place of the pipe read here; `err` stays empty.
  int errDescriptor = -1;
  // Words run in front of the program, which start it in the end (say, a
  // script that runs the Windows build under wine), and the program to run
  // in place of the POSIX build.
  std::vector<std::string> prefix{};
  std::string binary{};
  // A signal sent to the program once `signalWhen` holds, looked at every
  // few milliseconds; the program starts with it at its default action.
  int signal = 0;
  std::function<bool()> signalWhen{};
};

struct ProgramRunResult {
  int status = -1;  // the exit status; 128+n when ended by signal n; -1 when it did not end in time
  std::string out;
  std::string err;
};

// Runs ft757cat to its end, or kills it after `timeout`.
ProgramRunResult RunProgram(const ProgramRunOptions& options,
                            std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace ft757::e2e
