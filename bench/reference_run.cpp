/*
 * Runs the screen program in-process on substitute devices and records, key by key, what it drew,
 * beeped and sent. The program's own wait for a key drives the run: it first books the changes
 * since the last frame to the key handled so far, then releases the next one. Beeps, pauses and
 * discards book a frame too, and serial bytes go to the same current key, which Frames holds for
 * all the devices. The run ends when the program returns, or when a wait finds no key left and
 * OutOfKeys unwinds it.
 */
#include "reference_run.h"

#include <stdexcept>
#include <vector>

#include "cat/station.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/serial_line.h"
#include "platform/speaker.h"
#include "platform/text_page.h"
#include "platform/wait.h"
#include "screen_program/screen_program.h"

namespace ft757::bench {
namespace {

using platform::Key;

struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("out of keys") {}
};

// The frames as the terminal backend shows them: the page is brought to the
// terminal whenever the program looks for a key, waits, beeps or pauses.
class Frames {
 public:
  Frames(platform::TextPage& page, const platform::Console& console, ReferenceRun& run)
      : page_(page), console_(console), run_(run), shown_(page.CellCount(), platform::MakeCell(' ', 0x07)) {}

  void Show() {
    int changed = 0;
    for (int index = 0; index < page_.CellCount(); ++index) {
      const platform::Cell cell = page_.Read(index);
      // Compared with the last frame shown, not the last write: a cell changed and restored
      // between two frames counts 0, one changed in a frame and restored in the next counts 2.
      if (shown_[static_cast<std::size_t>(index)] != cell) {
        shown_[static_cast<std::size_t>(index)] = cell;
        ++changed;
      }
    }
    const bool cursorChanged = console_.CursorVisible() != cursorShown_;
    cursorShown_ = console_.CursorVisible();
    // Before the first key, only cells that differ from a space with attribute 0x07 count, and a
    // cursor change is remembered but not counted.
    if (current_ < 0) {
      run_.firstFrameCells += changed;
      return;
    }
    ReferenceKey& key = run_.keys[static_cast<std::size_t>(current_)];
    key.changedCells += changed;
    if (changed > 0) ++key.frames;
    if (cursorChanged) ++key.cursorChanges;
  }

  void Beep() {
    Show();
    if (current_ >= 0) ++run_.keys[static_cast<std::size_t>(current_)].beeps;
  }

  // From now on, what happens belongs to key `index`.
  void StartKey(int index) { current_ = index; }
  int Current() const { return current_; }

 private:
  platform::TextPage& page_;
  const platform::Console& console_;
  ReferenceRun& run_;
  std::vector<platform::Cell> shown_;
  bool cursorShown_ = false;
  int current_ = -1;  // -1: the start-up
};

// Hands out one key each time the program has gone back to waiting, as the
// benchmark types into the real program: the keyboard and its wait in one.
class PacedKeys : public platform::Keyboard, public platform::Wait {
 public:
  PacedKeys(const std::vector<Key>& keys, Frames& frames) : keys_(keys), frames_(frames) {}

  bool KeyWaiting() override { return ready_; }
  // Relies on ForKey having set ready_, which it does only while next_ is in range, so the program
  // has to wait before it reads.
  Key ReadKey() override {
    ready_ = false;
    return keys_[next_++];
  }
  void ForKey() override {
    // Must come before StartKey: what was drawn since the last frame is the work of the previous
    // key, or of the start-up when this is the first wait.
    frames_.Show();
    if (ready_) return;
    if (next_ >= keys_.size()) throw OutOfKeys();
    frames_.StartKey(static_cast<int>(next_));
    ready_ = true;
  }
  // The keyboard's and the wait's alike: the key handed out goes, and the
  // screen is shown.
  void DiscardTypedAhead() override {
    // A discarded key is used up: next_ moves on, and the following wait releases the key after
    // it.
    if (ready_) ReadKey();
    frames_.Show();
  }
  platform::SerialWriteResult Write(platform::SerialLine& line, std::span<const std::uint8_t> bytes) override {
    return line.Write(bytes);
  }

 private:
  const std::vector<Key>& keys_;
  Frames& frames_;
  std::size_t next_ = 0;
  bool ready_ = false;
};

class ShowingSpeaker : public platform::Speaker {
 public:
  explicit ShowingSpeaker(Frames& frames) : frames_(frames) {}
  void Beep() override { frames_.Beep(); }

 private:
  Frames& frames_;
};

class ShowingClock : public platform::Clock {
 public:
  explicit ShowingClock(Frames& frames) : frames_(frames) {}
  void PauseSeconds(int) override { frames_.Show(); }
  platform::LocalTime Now() override { return {}; }

 private:
  Frames& frames_;
};

class RecordingSerialLine : public platform::SerialLine {
 public:
  RecordingSerialLine(ReferenceRun& run, Frames& frames) : run_(run), frames_(frames) {}
  platform::SerialWriteResult Write(std::span<const std::uint8_t> bytes) override {
    // Bytes sent before the first key belong to no entry and are dropped.
    if (frames_.Current() >= 0) {
      auto& into = run_.keys[static_cast<std::size_t>(frames_.Current())].serialBytes;
      into.insert(into.end(), bytes.begin(), bytes.end());
    }
    return {};
  }
  std::string Device() const override { return "/dev/reference"; }

 private:
  ReferenceRun& run_;
  Frames& frames_;
};

}  // namespace

ReferenceRun RunReference(const std::vector<Key>& keys) {
  ReferenceRun run;
  // Frames and the serial line index into this vector by key number, so it needs its full size
  // before the program starts.
  run.keys.resize(keys.size());
  platform::TextPage page;
  platform::Console console(page);
  Frames frames(page, console, run);
  PacedKeys keyboard(keys, frames);
  ShowingSpeaker speaker(frames);
  ShowingClock clock(frames);
  RecordingSerialLine serial(run, frames);
  // The keyboard is passed twice because one object is both the keyboard and the wait, sharing
  // next_ and ready_.
  platform::Machine machine{page, console, keyboard, speaker, clock, serial, keyboard};
  cat::Station station(machine);
  try {
    screen_program::RunScreenProgram(station);
    // Books what the program drew after its last wait; when the keys run out instead, ForKey has
    // already done so before throwing.
    frames.Show();
    run.ended = true;
  } catch (const OutOfKeys&) {
    run.ended = false;
  }
  return run;
}

}  // namespace ft757::bench
