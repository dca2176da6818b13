#include "platform/posix/terminal_session.h"

#include <utility>

#include "platform/posix/program_signals.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_screen.h"
#include "platform/posix/terminal_speaker.h"

namespace ft757 {
namespace {

class TerminalSession final : public ScreenSession {
 public:
  TerminalSession(std::unique_ptr<TerminalScreen> screen, asio::io_context& io)
      : screen_(std::move(screen)), keyboard_(*screen_, io), speaker_(*screen_), clock_(*screen_, keyboard_) {}

  ScreenDevices Devices() override { return {keyboard_, speaker_, clock_}; }
  void ServeBetweenWaits(Errands* errands) override { keyboard_.SetErrands(errands); }
  void Close() override {
    screen_->Present();
    screen_->Restore();
  }

 private:
  std::unique_ptr<TerminalScreen> screen_;
  TerminalKeyboard keyboard_;
  TerminalSpeaker speaker_;
  SystemClock clock_;
};

}  // namespace

std::unique_ptr<ScreenSession> OpenTerminalSession(TextPage& page, Console& console, Language language,
                                                   asio::io_context& io, std::string& error) {
  // Before the terminal is taken over, so that ncurses leaves them to us.
  CatchProgramSignals();
  std::unique_ptr<TerminalScreen> screen = TerminalScreen::Open(page, console, error, stdout, stdin, language);
  if (!screen) return nullptr;
  return std::make_unique<TerminalSession>(std::move(screen), io);
}

}  // namespace ft757
