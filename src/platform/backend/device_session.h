#pragma once
// A backend's ScreenSession, one shape over each platform's devices: the
// screen, the key queue that is its keyboard, the screen's wait over the
// platform's input, the speaker that is the screen's bell, and the clock
// whose pauses are spent in that wait, so that keys typed meanwhile are
// queued for later and a resize is redrawn at once. `Screen` has Present(),
// Bell() and Restore(); `Input` is a KeyInput made from the screen, the key
// queue and `InputArgs`; `WallClock` is the platform's clock without a
// screen, which tells the time.

#include <memory>
#include <utility>

#include "platform/backend/key_queue.h"
#include "platform/backend/screen_wait.h"
#include "platform/screen_session.h"

namespace ft757::platform::backend {

template <class Screen, class Input, class WallClock>
class DeviceSession final : public ScreenSession {
 public:
  // The line's writes go through `lineWait`.
  template <class... InputArgs>
  DeviceSession(std::unique_ptr<Screen> screen, Wait& lineWait, InputArgs&... inputArgs)
      : screen_(std::move(screen)),
        input_(*screen_, keys_, inputArgs...),
        wait_(input_, keys_, lineWait),
        speaker_(*screen_),
        clock_(wait_) {}

  ScreenDevices Devices() override { return {keys_, wait_, speaker_, clock_}; }
  void ServeBetweenWaits(Errands* errands) override { wait_.Serve(errands); }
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

  class WaitingClock final : public WallClock {
   public:
    explicit WaitingClock(ScreenWait& wait) : wait_(wait) {}
    void PauseSeconds(int seconds) override { wait_.Pause(seconds); }

   private:
    ScreenWait& wait_;
  };

  std::unique_ptr<Screen> screen_;
  KeyQueue keys_;
  Input input_;
  ScreenWait wait_;
  Bell speaker_;
  WaitingClock clock_;
};

}  // namespace ft757::platform::backend
