#pragma once
// A pseudo-terminal of a given size for the terminal backend's tests: the
// backend gets its slave side as its terminal, the test reads what arrives on
// the master and types into it.

#include <asio/io_context.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/backend/key_queue.h"
#include "platform/backend/screen_wait.h"
#include "platform/console.h"
#include "platform/posix/terminal_input.h"
#include "platform/posix/terminal_screen.h"
#include "platform/text_page.h"
#include "platform/wait.h"
#include "support/pty_pair.h"

namespace ft757::platform::posix {

class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows) : pair_({.columns = columns, .rows = rows}) {
    out_ = fdopen(dup(pair_.Slave()), "w");
    in_ = fdopen(dup(pair_.Slave()), "r");
    reader_ = std::thread([this] { Read(); });
  }
  ~PseudoTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
  }
  bool Ok() const { return out_ != nullptr && in_ != nullptr; }
  std::FILE* Out() { return out_; }
  std::FILE* In() { return in_; }

  // What the terminal received since the last call, once it has gone quiet.
  std::string Take() {
    std::size_t size = 0;
    for (int quiet = 0; quiet < 3;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::lock_guard lock(mutex_);
      quiet = received_.size() == size ? quiet + 1 : 0;
      size = received_.size();
    }
    std::lock_guard lock(mutex_);
    return std::exchange(received_, {});
  }
  void Type(std::string_view text) {
    ASSERT_EQ(write(pair_.Master(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void Resize(int columns, int rows) { pair_.Resize(columns, rows); }

 private:
  void Read() {
    char buffer[4096];
    while (!stop_) {
      if (!pair_.WaitReadable(20)) continue;
      const ssize_t n = read(pair_.Master(), buffer, sizeof buffer);
      if (n <= 0) break;
      std::lock_guard lock(mutex_);
      received_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  support::PtyPair pair_;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::string received_;
};

inline bool Has(const std::string& output, std::string_view piece) { return output.find(piece) != std::string::npos; }

struct OpenTerminal {
  OpenTerminal(const char* term, int columns, int rows) : tty(columns, rows), console(page) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    if (tty.Ok()) screen = TerminalScreen::Open(page, console, error, tty.Out(), tty.In());
  }
  PseudoTerminal tty;
  TextPage page;
  Console console;
  std::string error;
  std::unique_ptr<TerminalScreen> screen;
};

// The terminal's keys as the screen program has them: the queue, the
// terminal's input and the wait over both, the line written directly.
struct TerminalKeys {
  TerminalKeys(TerminalScreen& screen, asio::io_context& io) : input(screen, keys, io), wait(input, keys, line) {}
  // Takes in what the terminal sent, without waiting: whether a key is
  // queued. When none is, the screen is brought up to date, as before a wait.
  bool Waiting() {
    input.Pump(0, nullptr);
    if (keys.KeyWaiting()) return true;
    input.Present();
    return false;
  }

  backend::KeyQueue keys;
  DirectWait line;
  TerminalInput input;
  backend::ScreenWait wait;
};

}  // namespace ft757::platform::posix
