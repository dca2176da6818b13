// The benchmark: the microbenchmarks of the hot paths, then the real program
// end to end, printed as one table with the machine and the commit. Exits
// with 1 when a goal is missed (not with --quick, the smoke run, which fails
// only when the program misbehaves) and with 2 when the program misbehaves.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "end_to_end.h"
#include "figures.h"
#include "floors.h"
#include "machine_info.h"

namespace {

using ft757::bench::Table;

constexpr const char* kUsage =
    "usage: ft757_bench [--quick] [--micro-only | --e2e-only] [--commands N] [--keys N]\n"
    "                   [--idle SECONDS] [--pace MS] [--startups N] [--one-shots N] [--network N]\n"
    "                   [--program PATH] [--per-key FILE.csv] [--benchmark_... flags]\n"
    "  --quick       a smoke run: 20 commands, 50 keys, short waits; goals are not enforced\n"
    "  --pace        the time between keys at typing pace (default 50 ms)\n"
    "  --one-shots   runs of the one-shot mode (0: none, for a build without it)\n"
    "  --network     requests of each kind to the network port (0: none, for a build without it)\n"
    "  --program     the ft757cat to measure (default: the one built with the benchmark)\n"
    "  --per-key     every key's figures as CSV, for finding the slow ones\n";

struct Options {
  bool quick = false;
  bool micro = true;
  bool endToEnd = true;
  ft757::bench::EndToEndOptions e2e;
  std::vector<char*> benchmarkArgs;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  options.benchmarkArgs.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](double& into) {
      if (i + 1 >= argc) return false;
      into = std::strtod(argv[++i], nullptr);
      return into > 0;
    };
    double value = 0;
    if (arg == "--quick") {
      options.quick = true;
    } else if (arg == "--micro-only") {
      options.endToEnd = false;
    } else if (arg == "--e2e-only") {
      options.micro = false;
    } else if (arg == "--commands" && number(value)) {
      options.e2e.commands = static_cast<int>(value);
    } else if (arg == "--keys" && number(value)) {
      options.e2e.sessionKeys = static_cast<int>(value);
    } else if (arg == "--idle" && number(value)) {
      options.e2e.idleSeconds = value;
    } else if (arg == "--pace" && number(value)) {
      options.e2e.paceMs = static_cast<int>(value);
    } else if (arg == "--one-shots" && i + 1 < argc) {
      options.e2e.oneShotRuns = std::max(0, static_cast<int>(std::strtol(argv[++i], nullptr, 10)));
    } else if (arg == "--network" && i + 1 < argc) {
      options.e2e.networkRequests = std::max(0, static_cast<int>(std::strtol(argv[++i], nullptr, 10)));
    } else if (arg == "--startups" && number(value)) {
      options.e2e.startUps = static_cast<int>(value);
    } else if (arg == "--program" && i + 1 < argc) {
      options.e2e.binary = argv[++i];
    } else if (arg == "--per-key" && i + 1 < argc) {
      options.e2e.perKeyFile = argv[++i];
    } else if (arg.rfind("--benchmark_", 0) == 0) {
      options.benchmarkArgs.push_back(argv[i]);
    } else {
      return false;
    }
  }
  if (options.quick) {
    options.e2e.commands = 20;
    options.e2e.sessionKeys = 50;
    options.e2e.idleSeconds = 0.3;
    options.e2e.paceMs = 10;
    options.e2e.pacedCommands = 12;
    options.e2e.pacedSessionKeys = 50;  // one tour
    options.e2e.escapes = 4;
    options.e2e.startUps = 2;
    options.e2e.oneShotRuns = 3;
    options.e2e.floorKeys = 50;
    options.e2e.networkRequests = 20;
  }
  return true;
}

// The table's words for each microbenchmark.
std::string FigureOf(const std::string& benchmark) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"BM_FlushFullyChangedPage", "6. Renderer: flush a fully changed page"},
      {"BM_FlushOneChangedCell", "6. Renderer: flush one changed cell"},
      {"BM_OpenAndCloseInfoWindowInMemory", "6. Open and close the information window, in memory (no terminal)"},
      {"BM_OpenAndCloseInfoWindowOnTerminal",
       "6. Open and close the information window through the renderer (two frames to a terminal)"},
      {"BM_FrequencyConversion", "6. Frequency conversion (typed line to command)"},
  };
  for (const auto& [name, figure] : kNames) {
    if (benchmark == name) return figure;
  }
  return "6. " + benchmark;
}

// Google Benchmark's own report on the console, and each run's time per
// iteration and bytes per flush kept for the table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  // Tabular and without colours: the report is often read from a file.
  explicit TableReporter(Table& table) : ConsoleReporter(OO_Tabular), table_(table) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Of repeated runs only the median goes into the table.
      if (run.repetitions > 1 && !(run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) continue;
      if (run.error_occurred) {
        table_.Add(FigureOf(run.run_name.function_name), "failed: " + run.error_message, "runs", false);
        continue;
      }
      // Each hot path is a part of one key's answer: it has to fit the
      // 1 ms that the whole answer may take.
      const double us = run.GetAdjustedRealTime();  // every benchmark reports in microseconds
      std::string measured = ft757::bench::Us(us) + " per run";
      if (const auto bytes = run.counters.find("bytes_per_run"); bytes != run.counters.end()) {
        measured += ", " + ft757::bench::Fixed(bytes->second.value, 0) + " bytes";
      }
      table_.Add(FigureOf(run.run_name.function_name), measured, "< 1 ms (fits a key's answer)", us < 1000.0);
    }
  }

 private:
  Table& table_;
};

std::string Today() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", std::localtime(&now));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark runs itself as one of its floors.
  if (argc == 3 && std::string(argv[1]) == ft757::bench::kDelayedEchoOption) {
    return ft757::bench::RunDelayedEcho(static_cast<int>(std::strtol(argv[2], nullptr, 10)));
  }
  if (argc == 3 && std::string(argv[1]) == ft757::bench::kLineAnswerOption) {
    return ft757::bench::RunLineAnswerer(static_cast<int>(std::strtol(argv[2], nullptr, 10)));
  }
  Options options;
  options.e2e.binary = FT757CAT_BINARY;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The renderer's terminal in the microbenchmarks is the program's usual one.
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);

  Table table;
  try {
    if (options.micro) {
      // A full run repeats each microbenchmark and keeps the median, as the
      // machine may be shared; a later flag on the command line wins.
      static char kShort[] = "--benchmark_min_time=0.01";
      static char kRepeated[] = "--benchmark_repetitions=5";
      static char kAggregatesOnly[] = "--benchmark_report_aggregates_only=true";
      if (options.quick) {
        options.benchmarkArgs.push_back(kShort);
      } else {
        options.benchmarkArgs.insert(options.benchmarkArgs.begin() + 1, {kRepeated, kAggregatesOnly});
      }
      int benchmarkArgc = static_cast<int>(options.benchmarkArgs.size());
      benchmark::Initialize(&benchmarkArgc, options.benchmarkArgs.data());
      TableReporter reporter(table);
      benchmark::RunSpecifiedBenchmarks(&reporter);
      benchmark::Shutdown();
    }
    if (options.endToEnd) ft757::bench::RunEndToEnd(options.e2e, table);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "ft757_bench: %s\n", failure.what());
    return 2;
  }

  std::vector<std::string> header = {
      "ft757cat benchmark" + std::string(options.quick ? " (quick smoke run, goals not enforced)" : ""),
      "",
      "- CPU: " + ft757::bench::CpuModel() + ", Linux " + ft757::bench::KernelRelease(),
      "- Commit: " + ft757::bench::Commit(FT757_SOURCE_DIR) + ", taken " + Today(),
  };
  if (options.endToEnd) {
    header.push_back("- Session: " + std::to_string(options.e2e.commands) + " commands, at least " +
                     std::to_string(options.e2e.sessionKeys) + " keys, idle waits of " +
                     ft757::bench::Fixed(options.e2e.idleSeconds, 1) + " s, " +
                     std::to_string(options.e2e.startUps) + " start-ups");
    header.push_back("- Typing pace: keys " + std::to_string(options.e2e.paceMs) + " ms apart, " +
                     std::to_string(options.e2e.pacedCommands) + " commands, a session of at least " +
                     std::to_string(options.e2e.pacedSessionKeys) + " keys");
    if (options.e2e.oneShotRuns > 0) {
      header.push_back("- One-shot: " + std::to_string(options.e2e.oneShotRuns) + " runs of six words");
    }
  }
  std::fputs(table.Render(header).c_str(), stdout);
  const std::vector<std::string> missed = table.Missed();
  for (const std::string& figure : missed) std::fprintf(stderr, "ft757_bench: goal missed: %s\n", figure.c_str());
  if (!missed.empty() && !options.quick) return 1;
  return 0;
}
