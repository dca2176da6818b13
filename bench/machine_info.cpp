/*
 * Describes the machine and the source tree as short strings for the report. The CPU and kernel
 * come from the system directly; the commit comes from git, run as a child process through Output,
 * whose empty result stands for a failed run as well as for no output.
 */
#include "machine_info.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/pipe.h"
#include "support/spawned_process.h"

namespace ft757::bench {
namespace {

// Runs a program without a shell and gives its standard output; nothing
// when it cannot be started or fails.
std::string Output(std::vector<std::string> argv) {
  std::string text;
  try {
    support::Pipe output;
    support::SpawnOptions options;
    options.argv = std::move(argv);
    options.out = support::Stream::Descriptor(output.WriteEnd());
    options.err = support::Stream::Null();
    support::SpawnedProcess program(options);
    // The pipe reaches its end only when every write end is closed, so ReadToEnd would hang if
    // this one stayed open. Reading comes before Wait because a child with a full pipe blocks
    // until it is read.
    output.CloseWriteEnd();
    text = output.ReadToEnd();
    const int status = program.Wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  } catch (const std::runtime_error&) {
    return {};
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  std::string model = "unknown CPU";
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      // Skips the colon and the space after it; the first processor's entry speaks for all.
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  return model + " (" + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs)";
}

std::string KernelRelease() {
  utsname name{};
  return uname(&name) == 0 ? name.release : "unknown";
}

std::string Commit(const std::string& sourceDir) {
  const std::string commit = Output({"git", "-C", sourceDir, "rev-parse", "--short", "HEAD"});
  if (commit.empty()) return "unknown";
  // Porcelain status prints a line for each changed file and nothing for an unchanged tree, so
  // text here means changes.
  const std::string changes = Output({"git", "-C", sourceDir, "status", "--porcelain", "--untracked-files=no"});
  return changes.empty() ? commit : commit + "+changes";
}

}  // namespace ft757::bench
