#include "platform/win32/console_session.h"

#include <utility>

#include "platform/win32/console_clock.h"
#include "platform/win32/console_keyboard.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/console_speaker.h"

namespace ft757 {
namespace {

class ConsoleSession final : public ScreenSession {
 public:
  ConsoleSession(std::unique_ptr<ConsoleScreen> screen, ConsoleControl& control, asio::io_context& io)
      : screen_(std::move(screen)),
        keyboard_(*screen_, control, io),
        speaker_(*screen_),
        clock_(*screen_, keyboard_) {}

  ScreenDevices Devices() override { return {keyboard_, speaker_, clock_}; }
  void ServeBetweenWaits(Errands* errands) override { keyboard_.SetErrands(errands); }
  void Close() override {
    screen_->Present();
    screen_->Restore();
  }

 private:
  std::unique_ptr<ConsoleScreen> screen_;
  ConsoleKeyboard keyboard_;
  ConsoleSpeaker speaker_;
  ConsoleClock clock_;
};

}  // namespace

std::unique_ptr<ScreenSession> OpenConsoleSession(TextPage& page, Console& console, Language language,
                                                  ConsoleControl& control, asio::io_context& io, std::string& error) {
  std::unique_ptr<ConsoleScreen> screen = ConsoleScreen::Open(page, console, error, language);
  if (!screen) return nullptr;
  return std::make_unique<ConsoleSession>(std::move(screen), control, io);
}

}  // namespace ft757
