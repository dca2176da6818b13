#pragma once
// Test doubles for the platform: a scripted keyboard, a speaker and a clock that
// only count, and a serial line that captures every byte. TestMachine bundles
// them with a fresh text page and console and the wait of the tests
// (test_wait.h), so every test builds a fresh PC.

#include <cstdint>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "doubles/test_wait.h"
#include "platform/kept_file.h"
#include "platform/log_output.h"
#include "platform/machine.h"

namespace ft757::testing {

class ScriptedKeyboard : public platform::Keyboard {
 public:
  void Push(platform::Key key) { keys_.push_back(key); }
  void Push(std::initializer_list<platform::Key> keys) { keys_.insert(keys_.end(), keys); }
  // Each byte of the text as one ordinary key.
  void Type(std::string_view text);
  std::size_t Pending() const { return keys_.size(); }
  std::size_t Reads() const { return reads_; }

  bool KeyWaiting() override { return !keys_.empty(); }
  // The next key of the script; with none left the test ends.
  platform::Key ReadKey() override;
  // Every key pushed so far counts as typed ahead and goes; onDiscard may
  // then push the keys typed afterwards.
  void DiscardTypedAhead() override {
    keys_.clear();
    if (onDiscard) onDiscard();
  }
  std::function<void()> onDiscard;

 private:
  std::deque<platform::Key> keys_;
  std::size_t reads_ = 0;
};

class CountingSpeaker : public platform::Speaker {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class FakeClock : public platform::Clock {
 public:
  void PauseSeconds(int seconds) override {
    pauses.push_back(seconds);
    if (onPause) onPause(seconds);
  }
  platform::LocalTime Now() override { return now; }
  std::vector<int> pauses;
  platform::LocalTime now{2026, 12, 24, 9, 5, 7, 42};
  std::function<void(int)> onPause;
};

class CapturingSerialLine : public platform::SerialLine {
 public:
  platform::SerialWriteResult Write(std::span<const std::uint8_t> data) override;
  std::string Device() const override { return device; }

  std::vector<std::uint8_t> bytes;
  // Set to make the next writes fail with this errno (0: succeed), after
  // taking the first `sentBeforeFailing` bytes of the block.
  int failWith = 0;
  std::size_t sentBeforeFailing = 0;
  std::string device = "/dev/test-serial";
};

// Kept files in memory; a replace may be made to fail.
class MemoryKeptFiles final : public platform::KeptFiles {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> written;  // every replace that went through, in order
  bool failing = false;

  std::optional<std::string> Read(const std::string& path, std::size_t limit) override {
    const auto found = files.find(path);
    if (found == files.end() || found->second.size() > limit) return std::nullopt;
    return found->second;
  }
  bool Replace(const std::string& path, std::string_view contents, std::string& error) override {
    if (failing) {
      error = "No space left on device";
      return false;
    }
    files[path] = std::string(contents);
    written.emplace_back(contents);
    return true;
  }
};

// Standard error as a test sets it: it takes `room` bytes more, then nothing
// until Open().
class TestLogOutput : public platform::LogOutput {
 public:
  std::size_t Write(std::string_view bytes) override;
  void AwaitRoom(std::function<void()> ready) override { this->ready = std::move(ready); }
  // Room again for `bytes` more, and the wait for it answered.
  void Open(std::size_t bytes = SIZE_MAX);

  std::size_t room = SIZE_MAX;
  std::string written;
  std::function<void()> ready;
};

struct TestMachine {
  explicit TestMachine(std::uint8_t videoMode = platform::kColourTextMode)
      : page(80, videoMode), console(page) {}

  platform::TextPage page;
  platform::Console console;
  ScriptedKeyboard keyboard;
  CountingSpeaker speaker;
  FakeClock clock;
  CapturingSerialLine serial;
  TestWait wait{&keyboard};
  platform::Machine machine{page, console, keyboard, speaker, clock, serial, wait};
};

// Screen helpers for cell-by-cell checks; rows and columns count from 1.
std::string RowText(const platform::TextPage& page, int row, int firstCol = 1, int lastCol = 80);
std::uint8_t AttrAt(const platform::TextPage& page, int row, int col);
std::uint8_t CharAt(const platform::TextPage& page, int row, int col);
// Every cell of the page, for before/after comparisons.
std::vector<platform::Cell> Snapshot(const platform::TextPage& page);

}  // namespace ft757::testing
