#pragma once
// A backend's ScreenSession, one shape over each platform's devices: the
// screen, its keyboard, the speaker that is the screen's bell, and the clock
// whose pauses show the screen first and are spent in the keyboard's wait,
// so that keys typed meanwhile are queued for later and a resize is redrawn
// at once. `Screen` has Present(), Bell() and Restore(); `Keyboard` is a
// QueuedKeyboard made from the screen and `KeyboardArgs`; `WallClock` is the
// platform's clock without a screen, which tells the time.

#include <memory>
#include <utility>

#include "platform/backend/pumped_pause.h"
#include "platform/screen_session.h"

namespace ft757 {

template <class Screen, class Keyboard, class WallClock>
class DeviceSession final : public ScreenSession {
 public:
  template <class... KeyboardArgs>
  explicit DeviceSession(std::unique_ptr<Screen> screen, KeyboardArgs&... keyboardArgs)
      : screen_(std::move(screen)),
        keyboard_(*screen_, keyboardArgs...),
        speaker_(*screen_),
        clock_(*screen_, keyboard_) {}

  ScreenDevices Devices() override { return {keyboard_, speaker_, clock_}; }
  void ServeBetweenWaits(Errands* errands) override { keyboard_.SetErrands(errands); }
  void Close() override {
    screen_->Present();
    screen_->Restore();
  }

 private:
  class Bell final : public Speaker {
   public:
    explicit Bell(Screen& screen) : screen_(screen) {}
    void Beep() override { screen_.Bell(); }

   private:
    Screen& screen_;
  };

  class PumpedClock final : public WallClock {
   public:
    PumpedClock(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
    void PauseSeconds(int seconds) override {
      screen_.Present();
      PumpedPause(seconds, [this](int ms) { keyboard_.PumpAndRunErrands(ms); });
    }

   private:
    Screen& screen_;
    Keyboard& keyboard_;
  };

  std::unique_ptr<Screen> screen_;
  Keyboard keyboard_;
  Bell speaker_;
  PumpedClock clock_;
};

}  // namespace ft757
