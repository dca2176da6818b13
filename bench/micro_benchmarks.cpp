// The hot paths on their own: the renderer flushing a page to a terminal,
// the information window opened and closed (in memory alone, and through the
// renderer to a terminal), and the frequency conversion.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "cat/station.h"
#include "doubles/test_machine.h"
#include "platform/console.h"
#include "platform/posix/terminal_screen.h"
#include "platform/text_page.h"
#include "platform/wait.h"
#include "protocol/frequency.h"
#include "screen_program/info_screen.h"
#include "screen_program/screen_program.h"
#include "support/pty_pair.h"
#include "windows/attributes.h"

namespace ft757::bench {
namespace {

// A pseudo-terminal of 80x25 for the renderer to write to, read empty by a
// thread as a terminal would, counting the bytes.
class DrainedTerminal {
 public:
  DrainedTerminal() : pty_({.columns = 80, .rows = 25}) {
    out_ = fdopen(dup(pty_.Slave()), "w");
    in_ = fdopen(dup(pty_.Slave()), "r");
    drain_ = std::thread([this] { Drain(); });
  }
  ~DrainedTerminal() {
    stop_ = true;
    if (drain_.joinable()) drain_.join();
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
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
      if (!pty_.WaitReadable(20)) continue;
      const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
      if (n > 0) bytes_ += n;
    }
  }

  support::PtyPair pty_;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread drain_;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
};

// Every cell different from the other fill: text in runs of one colour, as
// windows are, with line-drawing characters among the letters.
void FillPage(platform::TextPage& page, int fill) {
  for (int index = 0; index < page.CellCount(); ++index) {
    const int run = index / 10;
    const std::uint8_t character =
        index % 7 == 0 ? (fill ? 0xCD : 0xBA) : static_cast<std::uint8_t>((fill ? 'a' : 'A') + index % 26);
    const int attr = windows::ColourAttr((run + fill) % 15 + 1, (run + 3 * fill) % 8);
    page.Write(index, platform::MakeCell(character, static_cast<std::uint8_t>(attr)));
  }
}

// The renderer on a drained pseudo-terminal. Start() shows the page as it is,
// so that the runs after it measure only what they change.
class RendererOnTerminal {
 public:
  RendererOnTerminal(platform::TextPage& page, const platform::Console& console, benchmark::State& state) {
    if (!terminal_.Ready()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    std::string error;
    screen_ = platform::posix::TerminalScreen::Open(page, console, error, terminal_.Out(), terminal_.In());
    if (!screen_) {
      state.SkipWithError(error.c_str());
    }
  }
  ~RendererOnTerminal() {
    if (screen_) screen_->Restore();
  }
  RendererOnTerminal(const RendererOnTerminal&) = delete;
  RendererOnTerminal& operator=(const RendererOnTerminal&) = delete;

  bool Ready() const { return screen_ != nullptr; }
  platform::posix::TerminalScreen& Screen() { return *screen_; }
  void Start() {
    screen_->Present();
    before_ = terminal_.SettledBytes();
  }
  // The bytes each run wrote to the terminal.
  void CountBytes(benchmark::State& state) {
    const long bytes = terminal_.SettledBytes() - before_;
    state.counters["bytes_per_run"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  }

 private:
  DrainedTerminal terminal_;
  std::unique_ptr<platform::posix::TerminalScreen> screen_;
  long before_ = 0;
};

template <typename Change>
void FlushThroughRenderer(benchmark::State& state, Change change) {
  platform::TextPage page;
  platform::Console console(page);
  RendererOnTerminal renderer(page, console, state);
  if (!renderer.Ready()) return;
  FillPage(page, 0);
  renderer.Start();
  int round = 0;
  for (auto _ : state) {
    change(page, ++round);
    renderer.Screen().Present();
  }
  renderer.CountBytes(state);
}

void BM_FlushFullyChangedPage(benchmark::State& state) {
  FlushThroughRenderer(state, [](platform::TextPage& page, int round) { FillPage(page, round % 2); });
}
BENCHMARK(BM_FlushFullyChangedPage)->Unit(benchmark::kMicrosecond);

void BM_FlushOneChangedCell(benchmark::State& state) {
  FlushThroughRenderer(state, [](platform::TextPage& page, int round) {
    const int index = page.IndexOf(13, 40);
    page.Write(index, platform::MakeCell(round % 2 ? '5' : '4', 0x5F));
  });
}
BENCHMARK(BM_FlushOneChangedCell)->Unit(benchmark::kMicrosecond);

// The window's own work: saved, drawn and restored on the page in memory,
// with nothing shown.
void BM_OpenAndCloseInfoWindowInMemory(benchmark::State& state) {
  testing::TestMachine pc;
  cat::Station station(pc.machine);
  for (auto _ : state) {
    pc.keyboard.Push(platform::CharKey(' '));  // the key that closes it
    screen_program::ShowInfo(station);
    benchmark::DoNotOptimize(pc.page.Read(0));
  }
}
BENCHMARK(BM_OpenAndCloseInfoWindowInMemory)->Unit(benchmark::kMicrosecond);

// As the terminal's keyboard does, the screen is brought up to date before a
// key is waited for; nothing is typed ahead, and the key awaited is there at
// once.
class PresentingKeys : public platform::Keyboard, public platform::KeylessWait {
 public:
  explicit PresentingKeys(platform::posix::TerminalScreen& screen) : screen_(screen) {}
  bool KeyWaiting() override { return false; }
  platform::Key ReadKey() override { return platform::CharKey(' '); }
  void ForKey() override { screen_.Present(); }
  // The keyboard's and the wait's alike: nothing is typed ahead.
  void DiscardTypedAhead() override { screen_.Present(); }
  platform::SerialWriteResult Write(platform::SerialLine& line, std::span<const std::uint8_t> bytes) override {
    return line.Write(bytes);
  }

 private:
  platform::posix::TerminalScreen& screen_;
};

// What a user waits for: the window opened and shown on the terminal, then
// closed and the page behind it shown again, two frames a run.
void BM_OpenAndCloseInfoWindowOnTerminal(benchmark::State& state) {
  testing::TestMachine pc;
  RendererOnTerminal renderer(pc.page, pc.console, state);
  if (!renderer.Ready()) return;
  PresentingKeys keyboard(renderer.Screen());
  platform::Machine machine{pc.page, pc.console, keyboard, pc.speaker, pc.clock, pc.serial, keyboard};
  cat::Station station(machine);
  screen_program::StartUp(station);  // the menu bar and the work frame behind the window
  renderer.Start();
  for (auto _ : state) {
    screen_program::ShowInfo(station);
    renderer.Screen().Present();
  }
  renderer.CountBytes(state);
}
BENCHMARK(BM_OpenAndCloseInfoWindowOnTerminal)->Unit(benchmark::kMicrosecond);

void BM_FrequencyConversion(benchmark::State& state) {
  static constexpr std::string_view kLines[] = {"14.25", "7.05", "0.15", "29.99998", "1.4E1", "14,25", "3.5"};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(protocol::ReadFrequencyEntry(kLines[k]));
    k = (k + 1) % std::size(kLines);
  }
}
BENCHMARK(BM_FrequencyConversion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft757::bench
