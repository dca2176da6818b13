#include "tmux_session.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <optional>
#include <thread>

#include "lock_directory.h"
#include "support/pipe.h"
#include "support/spawned_process.h"

namespace ft757::e2e {
namespace {

// A word for the pane's shell, taken literally whatever it contains.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

bool IsVariableName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RunResult {
  int status = -1;
  std::string output;
};

// Runs a program without a shell and collects its stdout and stderr. The
// test's environment goes without the variables that would tie our tmux
// client to a tmux server the tests themselves may be running in.
RunResult Run(const std::vector<std::string>& argv) {
  RunResult result;
  support::Pipe output;
  support::SpawnOptions options;
  options.argv = argv;
  options.environment = support::EnvironmentWith({{"TMUX", std::nullopt}, {"TMUX_PANE", std::nullopt}});
  options.in = support::Stream::Null();
  options.out = support::Stream::Descriptor(output.WriteEnd());
  options.err = support::Stream::Descriptor(output.WriteEnd());
  std::optional<support::SpawnedProcess> program;
  try {
    program.emplace(options);
  } catch (const std::runtime_error& error) {
    result.output = error.what();
    return result;
  }
  output.CloseWriteEnd();
  result.output = output.ReadToEnd();
  const int status = program->Wait();
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

constexpr const char* kSanitizerLog = "sanitizer";
constexpr const char* kProgramName = "ft757cat";

// The sanitizers' reports in `directory`: one file per process, "sanitizer.<pid>".
std::vector<std::string> SanitizerLogs(const std::string& directory) {
  std::vector<std::string> logs;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.path().filename().string().rfind(std::string(kSanitizerLog) + ".", 0) == 0) {
      logs.push_back(entry.path());
    }
  }
  return logs;
}

int NextSessionNumber() {
  static int number = 0;
  return ++number;
}

}  // namespace

bool TmuxSession::TmuxInstalled() {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    if (!directory.empty() && access((directory + "/tmux").c_str(), X_OK) == 0) return true;
  }
  return false;
}

TmuxSession::TmuxSession(ProgramOptions options, std::vector<std::string> command) {
  socket_ = "ft757-e2e-" + std::to_string(getpid()) + "-" + std::to_string(NextSessionNumber());
  char directoryTemplate[] = "/tmp/ft757-e2e-XXXXXX";
  if (mkdtemp(directoryTemplate) == nullptr) {
    throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  }
  directory_ = directoryTemplate;
  try {
    Tmux({"new-session", "-d", "-s", "e2e", "-x", std::to_string(options.width > 0 ? options.width : kWidth), "-y",
          std::to_string(options.height > 0 ? options.height : kHeight), StartCommand(options, command)});
    socketPath_ = PaneFormat("#{socket_path}");
  } catch (...) {
    RemoveFiles();
    throw;
  }
}

TmuxSession::~TmuxSession() {
  EndProgram();
  Tmux({"kill-server"}, false);
  if (const std::string reports = SanitizerReports(); !reports.empty()) {
    ADD_FAILURE() << "the sanitizers reported:\n" << reports;
  }
  // tmux leaves its socket behind.
  if (!socketPath_.empty()) unlink(socketPath_.c_str());
  RemoveFiles();
}

// A program still running when the test is done is ended while its terminal
// and its shell are still there. Killed along with the server it would end in
// an orphaned process group, where the kernel continues every stopped member:
// a sanitizer build's leak check, which stops the program to look at it, then
// waits for that stop for ever, spinning on a CPU.
void TmuxSession::EndProgram() {
  std::optional<int> pid;
  try {
    pid = ProgramPid();
  } catch (const std::exception&) {
    return;  // the server is gone already
  }
  if (!pid) return;
  kill(*pid, SIGTERM);
  kill(*pid, SIGCONT);  // a program stopped by Ctrl-Z acts on it only once going again
  const auto gone = [&] {
    const std::string stat = ReadFile("/proc/" + std::to_string(*pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
  };
  for (auto deadline = std::chrono::steady_clock::now() + 10s; !gone();) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(*pid, SIGKILL);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
}

void TmuxSession::RemoveFiles() {
  for (const char* name : {"/stderr", "/status", "/status.part"}) unlink((directory_ + name).c_str());
  for (const std::string& report : SanitizerLogs(directory_)) unlink(report.c_str());
  rmdir(directory_.c_str());
}

// The pane runs the program with its stderr in a file, then records its exit
// status and stays open, so that the screen it left can still be read.
std::string TmuxSession::StartCommand(const ProgramOptions& options, const std::vector<std::string>& program) const {
  // Should the test die without cleaning up, the watcher does it.
  std::string command = "{ tail -f /dev/null --pid=" + std::to_string(getpid()) + "; rm -rf " +
                        Quoted(directory_) +
                        "; trap '' HUP; tmux kill-server; rm -f \"${TMUX%%,*}\"; } >/dev/null 2>&1 & ";
  if (options.jobControl) command += "set -m; ";
  for (const std::string& name : options.unset) {
    if (!IsVariableName(name)) throw std::invalid_argument("not a variable name: " + name);
    command += "unset " + name + "; ";
  }
  if (program.empty()) {
    command += "LC_ALL=C.UTF-8 FT757_PORT=" + Quoted(options.port.empty() ? PortPath() : options.port);
  } else {
    command += "unset FT757_PORT; LC_ALL=C.UTF-8";
  }
  command += " FT757_LOCK_DIR=" + Quoted(TestLockDirectory());
  if (std::none_of(options.environment.begin(), options.environment.end(),
                   [](const auto& variable) { return variable.first == "STATE_DIRECTORY"; })) {
    command += " STATE_DIRECTORY=" + Quoted(FreshStateDirectory());
  }
  for (const auto& [name, value] : options.environment) {
    if (!IsVariableName(name)) throw std::invalid_argument("not a variable name: " + name);
    command += " " + name + "=" + Quoted(value);
  }
  // Under the sanitizers every report ends the program and is kept for the
  // test to see. ncurses keeps some memory until the end, all of it reachable.
  const std::string log = Quoted(directory_ + "/" + kSanitizerLog);
  command += " ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:log_path=" + log +
             " UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=" + log;
  const std::string status = directory_ + "/status";
  if (program.empty()) {
    for (const std::string& word : options.prefix) {
      command += ' ';
      command += Quoted(word);
    }
    command += " " + Quoted(options.binary.empty() ? std::string(FT757CAT_BINARY) : options.binary);
    for (const std::string& argument : options.arguments) {
      command += ' ';
      command += Quoted(argument);
    }
  } else {
    for (const std::string& word : program) {
      command += ' ';  // not " " + word: GCC 12 at -O2 warns falsely of overlap
      command += Quoted(word);
    }
  }
  if (!options.input.empty()) command += " <" + Quoted(options.input);
  if (options.closeStdin) command += " <&-";
  if (options.closeStdout) command += " >&-";
  command += " 2>" + Quoted(directory_ + "/stderr");
  // With job control a stopped job leaves status 148; a typed line resumes it.
  if (options.jobControl) command += "; s=$?; while [ $s -eq 148 ]; do read -r _; fg >/dev/null; s=$?; done; (exit $s)";
  command += "; echo $? >" + Quoted(status + ".part") + "; mv " + Quoted(status + ".part") + " " +
             Quoted(status) + "; wait";
  return command;
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments, bool mustSucceed) {
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const RunResult result = Run(argv);
  if (mustSucceed && result.status != 0) {
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + result.output);
  }
  return result.output;
}

void TmuxSession::SendKeys(std::initializer_list<std::string> keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "e2e"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) { Tmux({"send-keys", "-t", "e2e", "-l", text}); }

std::string TmuxSession::CaptureText() { return Tmux({"capture-pane", "-p", "-t", "e2e"}); }

std::string TmuxSession::CaptureLines() { return Tmux({"capture-pane", "-p", "-J", "-t", "e2e"}); }

ScreenGrid TmuxSession::CaptureScreen() {
  return ParseCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}), kWidth, kHeight);
}

ScreenGrid TmuxSession::CapturePane() {
  const std::string size = PaneFormat("#{pane_width} #{pane_height}");
  const std::size_t blank = size.find(' ');
  const int width = std::stoi(size.substr(0, blank));
  const int height = std::stoi(size.substr(blank + 1));
  return ParseCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}), width, height);
}

std::string TmuxSession::PaneFormat(const std::string& format) {
  std::string value = Tmux({"display-message", "-p", "-t", "e2e", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::WaitUntil(const std::function<bool(const ScreenGrid&)>& holds,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (holds(CaptureScreen())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  const std::string status = directory_ + "/status";
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!FileExists(status)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
  return std::stoi(ReadFile(status));
}

std::string TmuxSession::Stderr() const { return ReadFile(directory_ + "/stderr"); }

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::optional<int> TmuxSession::ProgramPid() {
  const int shell = std::stoi(PaneFormat("#{pane_pid}"));
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    // "pid (comm) state ppid ...", where comm may hold blanks and parentheses.
    const std::string stat = ReadFile(entry.path() / "stat");
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    if (parent == shell && stat.substr(open + 1, close - open - 1) == kProgramName) return std::stoi(name);
  }
  return std::nullopt;
}

std::string TmuxSession::SanitizerReports() const {
  std::string reports;
  for (const std::string& report : SanitizerLogs(directory_)) reports += ReadFile(report);
  return reports;
}

}  // namespace ft757::e2e
