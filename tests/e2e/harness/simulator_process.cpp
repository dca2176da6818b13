/*
 * Runs ft757sim as a child process in a fresh temporary directory that holds its port link, its
 * log and its printed output. The constructor returns once the link exists, so a test can hand
 * LinkPath() on at once. LogLines(), WaitForLogLine() and Output() read the files anew at each
 * call. Stop() ends the process but leaves the files readable until the object is destroyed.
 */
#include "simulator_process.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

// A file that cannot be opened reads as empty, so a log not yet created simply has no lines.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// lstat looks at the link itself, so it counts even when its target cannot be reached.
bool LinkExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The words of a log line after its timestamp, one blank between them.
std::string Words(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;  // the timestamp
  std::string words;
  while (in >> word) words += (words.empty() ? "" : " ") + word;
  return words;
}

}  // namespace

SimulatorProcess::SimulatorProcess() {
  char directoryTemplate[] = "/tmp/ft757-e2e-sim-XXXXXX";
  if (mkdtemp(directoryTemplate) == nullptr) {
    throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  }
  directory_ = directoryTemplate;
  linkPath_ = directory_ + "/port";
  const std::string log = directory_ + "/log";
  const std::string output = directory_ + "/out";
  support::SpawnOptions options;
  options.argv = {FT757SIM_BINARY, "--link", linkPath_, "--log", log};
  options.in = support::Stream::Null();
  options.out = support::Stream::File(output);
  options.err = support::Stream::Descriptor(1);
  // Should the test die, the simulator goes with it.
  options.parentDeathSignal = SIGTERM;
  // A constructor that throws gets no destructor call, so both failures below have to clean up
  // themselves.
  try {
    process_ = std::make_unique<support::SpawnedProcess>(options);
  } catch (...) {
    Cleanup();
    throw;
  }

  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!LinkExists(linkPath_)) {
    const bool ended = process_->Poll().has_value();
    if (ended || std::chrono::steady_clock::now() >= deadline) {
      // Read before Cleanup(), which deletes the file.
      const std::string said = Output();
      Cleanup();
      throw std::runtime_error("ft757sim did not come up: " + said);
    }
    std::this_thread::sleep_for(10ms);
  }
}

SimulatorProcess::~SimulatorProcess() { Cleanup(); }

void SimulatorProcess::Cleanup() {
  process_.reset();  // killed, when still running
  if (directory_.empty()) return;
  // rmdir removes only an empty directory, so the files in it go first.
  for (const char* name : {"/port", "/log", "/out"}) unlink((directory_ + name).c_str());
  rmdir(directory_.c_str());
  // An empty name marks the work as done, so a further call deletes nothing.
  directory_.clear();
}

std::vector<std::string> SimulatorProcess::LogLines() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(directory_ + "/log"));
  std::string line;
  while (std::getline(text, line)) lines.push_back(Words(line));
  return lines;
}

bool SimulatorProcess::WaitForLogLine(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The log is searched before the clock is looked at, so even a zero timeout gets one look. The
    // search covers the whole log, so a line written before the call counts too.
    for (const std::string& line : LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

std::string SimulatorProcess::Output() const { return ReadFile(directory_ + "/out"); }

std::optional<int> SimulatorProcess::Stop(std::chrono::milliseconds timeout) {
  if (!process_ || process_->Pid() <= 0) return std::nullopt;
  process_->Signal(SIGTERM);
  const std::optional<int> status = process_->WaitFor(timeout);
  if (!status) return std::nullopt;
  return support::ExitCode(*status);
}

}  // namespace ft757::e2e
