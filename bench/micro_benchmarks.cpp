// The hot paths on their own: the renderer flushing a page to a terminal,
// the information window opened and closed, and the frequency conversion.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "cat/frequency.h"
#include "cat/station.h"
#include "doubles/test_machine.h"
#include "frame/info_screen.h"
#include "platform/console.h"
#include "platform/posix/terminal_screen.h"
#include "platform/text_page.h"
#include "windows/attributes.h"

namespace ft757::bench {
namespace {

// A pseudo-terminal of 80x25 for the renderer to write to, read empty by a
// thread as a terminal would, counting the bytes.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) return;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ioctl(slave, TIOCSWINSZ, &size);
    out_ = fdopen(slave, "w");
    in_ = fdopen(dup(slave), "r");
    drain_ = std::thread([this] { Drain(); });
  }
  ~DrainedTerminal() {
    stop_ = true;
    if (drain_.joinable()) drain_.join();
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
    if (master_ >= 0) close(master_);
  }
  DrainedTerminal(const DrainedTerminal&) = delete;
  DrainedTerminal& operator=(const DrainedTerminal&) = delete;

  bool Ready() const { return out_ != nullptr && in_ != nullptr; }
  std::FILE* Out() const { return out_; }
  std::FILE* In() const { return in_; }

  // The bytes read so far, once nothing more has come for a while.
  long SettledBytes() {
    long seen = -1;
    while (seen != bytes_.load()) {
      seen = bytes_.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seen;
  }

 private:
  void Drain() {
    char buffer[65536];
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) bytes_ += n;
    }
  }

  int master_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread drain_;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
};

// Every cell different from the other fill: text in runs of one colour, as
// windows are, with line-drawing characters among the letters.
void FillPage(TextPage& page, int fill) {
  for (int index = 0; index < page.CellCount(); ++index) {
    const int run = index / 10;
    const std::uint8_t character =
        index % 7 == 0 ? (fill ? 0xCD : 0xBA) : static_cast<std::uint8_t>((fill ? 'a' : 'A') + index % 26);
    const int attr = ColourAttr((run + fill) % 15 + 1, (run + 3 * fill) % 8);
    page.Write(index, MakeCell(character, static_cast<std::uint8_t>(attr)));
  }
}

template <typename Change>
void FlushThroughRenderer(benchmark::State& state, Change change) {
  DrainedTerminal terminal;
  if (!terminal.Ready()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  TextPage page;
  Console console(page);
  std::string error;
  std::unique_ptr<TerminalScreen> screen = TerminalScreen::Open(page, console, error, terminal.Out(), terminal.In());
  if (!screen) {
    state.SkipWithError(error.c_str());
    return;
  }
  FillPage(page, 0);
  screen->Present();
  const long before = terminal.SettledBytes();
  int round = 0;
  for (auto _ : state) {
    change(page, ++round);
    screen->Present();
  }
  const long bytes = terminal.SettledBytes() - before;
  screen->Restore();
  state.counters["bytes_per_flush"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_FlushFullyChangedPage(benchmark::State& state) {
  FlushThroughRenderer(state, [](TextPage& page, int round) { FillPage(page, round % 2); });
}
BENCHMARK(BM_FlushFullyChangedPage)->Unit(benchmark::kMicrosecond);

void BM_FlushOneChangedCell(benchmark::State& state) {
  FlushThroughRenderer(state, [](TextPage& page, int round) {
    const int index = page.IndexOf(13, 40);
    page.Write(index, MakeCell(round % 2 ? '5' : '4', 0x5F));
  });
}
BENCHMARK(BM_FlushOneChangedCell)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCloseInfoWindow(benchmark::State& state) {
  testing::TestMachine pc;
  Station station(pc.machine);
  for (auto _ : state) {
    pc.keyboard.Push(CharKey(' '));  // the key that closes it
    ShowInfo(station);
    benchmark::DoNotOptimize(pc.page.Read(0));
  }
}
BENCHMARK(BM_OpenAndCloseInfoWindow)->Unit(benchmark::kMicrosecond);

void BM_FrequencyConversion(benchmark::State& state) {
  static constexpr std::string_view kLines[] = {"14.25", "7.05", "0.15", "29.99998", "1.4E1", "14,25", "3.5"};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadFrequencyEntry(kLines[k]));
    k = (k + 1) % std::size(kLines);
  }
}
BENCHMARK(BM_FrequencyConversion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft757::bench
