/*
 * Runs the simulator binary as a child process with its port link, log and output in a private
 * directory under /tmp. The constructor returns only once the link exists; after that the log is
 * read back from its file, and Stop asks the child to end. pid_ is positive only while a child is
 * still to be reaped, and Cleanup goes by that and by directory_ to know what is left to do.
 */
#include "simulator_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool LinkExists(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself, whether or not its target can be reached.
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
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
  if (pid_ == 0) {
    // Should the test die, the simulator goes with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after prctl; one that died before shows as a
    // changed parent id.
    if (getppid() != parent) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(FT757SIM_BINARY, FT757SIM_BINARY, "--link", linkPath_.c_str(), "--log", log.c_str(),
          static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves the test runner's copied buffers and exit
    // handlers alone.
    _exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!LinkExists(linkPath_)) {
    int status = 0;
    const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
    if (ended || std::chrono::steady_clock::now() >= deadline) {
      // Already reaped, so the number may belong to another process and Cleanup must not kill it.
      if (ended) pid_ = -1;
      // Read before Cleanup deletes the file. Cleanup is called by hand because the destructor
      // does not run when the constructor throws.
      const std::string said = Output();
      Cleanup();
      throw std::runtime_error("ft757sim did not come up: " + said);
    }
    std::this_thread::sleep_for(10ms);
  }
}

SimulatorProcess::~SimulatorProcess() { Cleanup(); }

void SimulatorProcess::Cleanup() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (directory_.empty()) return;
  for (const char* name : {"/port", "/log", "/out"}) unlink((directory_ + name).c_str());
  rmdir(directory_.c_str());
  directory_.clear();
}

std::vector<std::string> SimulatorProcess::LogLines() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(directory_ + "/log"));
  std::string line;
  while (std::getline(text, line)) lines.push_back(Words(line));
  return lines;
}

// Searches the whole log each time, so a line from before the call counts, and looks at least once
// even with a zero timeout. The text needs single blanks, as Words joins with them.
bool SimulatorProcess::WaitForLogLine(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    for (const std::string& line : LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

std::string SimulatorProcess::Output() const { return ReadFile(directory_ + "/out"); }

// No value when no child is left or the time ran out; in the second case pid_ stays set and
// Cleanup kills the child later. The log and output stay readable after a stop.
std::optional<int> SimulatorProcess::Stop(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace ft757::e2e
