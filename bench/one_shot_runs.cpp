#include "one_shot_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/one_shot.h"
#include "protocol/cat_command.h"
#include "program_pty.h"

extern char** environ;

namespace ft757::bench {
namespace {

// Six words of every kind: a frequency, a mode, a VFO, split, a step and the
// stepping rule.
const std::vector<std::string> kWords = {"14.25", "usb", "vfo-b", "split-off", "up", "ham-steps"};

constexpr double kOneShotGoalUs = 20'000.0;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

struct OneShotRun {
  double wallUs = 0;
  double cpuUs = 0;  // user and system time of the program
  std::vector<std::uint8_t> portBytes;
  std::string output;  // standard output and error together
  int status = 0;
};

void Drain(int fd, std::vector<std::uint8_t>& into) {
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.insert(into.end(), buffer, buffer + n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // EAGAIN or the end
    }
  }
}

// A port of its own for each run, its slave held open here so that it never
// hangs up; the program's output goes to a pipe read after it has ended.
OneShotRun RunOnce(const std::string& binary) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) Fail("port pseudo-terminal");
  const std::string device = ptsname(master);
  const int slave = open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  int output[2] = {-1, -1};
  if (slave < 0 || pipe2(output, O_CLOEXEC) != 0) Fail("one-shot port or pipe");

  std::vector<std::string> args = {binary};
  for (const std::string& word : kWords) args.insert(args.end(), {"--send", word});
  args.push_back(device);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);

  OneShotRun run;
  rusage usage{};
  pid_t pid = -1;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  if (spawned == 0 && wait4(pid, &run.status, 0, &usage) != pid) Fail("wait4");
  run.wallUs = MicrosecondsBetween(start, Clock::now());
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  if (spawned != 0) {
    errno = spawned;
    Fail("start " + binary);
  }
  auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e6 + time.tv_usec; };
  run.cpuUs = seconds(usage.ru_utime) + seconds(usage.ru_stime);

  Drain(master, run.portBytes);
  std::vector<std::uint8_t> text;
  Drain(output[0], text);
  run.output.assign(text.begin(), text.end());
  for (int fd : {master, slave, output[0]}) close(fd);
  return run;
}

std::vector<std::uint8_t> ExpectedBytes() {
  std::string error;
  const std::vector<CatCommand> commands = ReadSendWords(kWords, error);
  if (!error.empty()) throw std::runtime_error("the benchmark's one-shot words: " + error);
  std::vector<std::uint8_t> bytes;
  for (const CatCommand& command : commands) {
    const auto block = CommandBytes(command);
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  return bytes;
}

}  // namespace

void AddOneShotRows(const EndToEndOptions& options, Table& table) {
  if (options.oneShotRuns <= 0) return;
  const std::vector<std::uint8_t> expected = ExpectedBytes();
  std::vector<double> wall;
  double cpuUs = 0;
  for (int k = 0; k < options.oneShotRuns; ++k) {
    const OneShotRun run = RunOnce(options.binary);
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
      throw std::runtime_error("a one-shot run failed (status " + std::to_string(run.status) + "): " + run.output);
    }
    if (run.portBytes != expected) {
      throw std::runtime_error("a one-shot run sent " + std::to_string(run.portBytes.size()) + " bytes, not the " +
                               std::to_string(expected.size()) + " its words stand for");
    }
    wall.push_back(run.wallUs);
    cpuUs += run.cpuUs;
  }
  const Spread spread = SpreadOf(wall);
  const double fastest = wall.empty() ? 0 : *std::min_element(wall.begin(), wall.end());
  const double lineUs = static_cast<double>(kWords.size()) * kLineUsPerBlock;
  table.Add("7. One-shot: " + std::to_string(kWords.size()) +
                " words sent, process start to exit (port a pseudo-terminal, no baud rate)",
            "median " + Us(spread.median) + ", spread " + Us(fastest) + " to " + Us(spread.max) + " (" +
                std::to_string(spread.count) + " runs); " +
                Us(cpuUs / std::max<double>(spread.count, 1)) + " of CPU a run; every run " +
                std::to_string(expected.size()) + " bytes as its words say",
            "median < 20 ms, the program's own share; the line adds " + std::to_string(kWords.size()) +
                " x 13.75 ms = " + Fixed(lineUs / 1000.0, 2) + " ms",
            spread.median < kOneShotGoalUs);
}

}  // namespace ft757::bench
