#pragma once
// The simulated radio, ft757sim, as a child of the test: on a pseudo-terminal
// of its own that a symbolic link points to, writing its decoded log into a
// file. It is stopped as a user would stop it, with SIGTERM.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/spawned_process.h"

namespace ft757::e2e {

class SimulatorProcess {
 public:
  // Starts ft757sim and waits for its link; throws std::runtime_error when it
  // does not come up.
  SimulatorProcess();
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // The path to hand the program as FT757_PORT.
  const std::string& LinkPath() const { return linkPath_; }

  // The decoded lines so far, without their timestamps, each run of blanks
  // taken as one: "00 00 00 01 0C 0D MODE USB".
  std::vector<std::string> LogLines() const;
  // Polls the log until a line contains `text`.
  bool WaitForLogLine(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // What it printed on stdout and stderr.
  std::string Output() const;

  // SIGTERM, then its exit status; nothing when it has not ended in time.
  std::optional<int> Stop(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  void Cleanup();

  std::unique_ptr<support::SpawnedProcess> process_;
  std::string directory_;
  std::string linkPath_;
};

}  // namespace ft757::e2e
