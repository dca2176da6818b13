// The screen's wait over a platform's input: what it takes in, when it
// shows the screen and when it does the errands, in the order the program
// sees them.

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/key_queue.h"
#include "platform/backend/screen_wait.h"
#include "platform/errands.h"
#include "platform/wait.h"

namespace ft757::platform::backend {
namespace {

// Input whose pumps each bring the next batch of keys (an empty batch: a
// handler that brought nothing, or the time ran out); every call is logged.
class ScriptedInput final : public KeyInput {
 public:
  explicit ScriptedInput(KeyQueue& keys, std::vector<std::string>& log) : keys_(keys), log_(log) {}
  void Pump(int timeoutMs, const Errands*) override {
    log_.push_back("pump " + std::to_string(timeoutMs));
    if (timeoutMs != 0 && batches.empty()) throw std::runtime_error("the script has no input left");
    if (batches.empty() || (timeoutMs == 0 && !typedAhead)) return;
    const std::string batch = batches.front();
    batches.pop_front();
    for (const char ch : batch) keys_.Push(CharKey(static_cast<std::uint8_t>(ch)));
  }
  void Present() override { log_.push_back("present"); }

  std::deque<std::string> batches;
  bool typedAhead = false;  // the first batch is there before any wait

 private:
  KeyQueue& keys_;
  std::vector<std::string>& log_;
};

class LoggedErrands final : public Errands {
 public:
  explicit LoggedErrands(std::vector<std::string>& log) : log_(log) {}
  bool Waiting() const override { return false; }
  void Run() override { log_.push_back("errands"); }

 private:
  std::vector<std::string>& log_;
};

struct Fixture {
  std::vector<std::string> log;
  KeyQueue keys;
  ScriptedInput input{keys, log};
  DirectWait line;
  ScreenWait wait{input, keys, line};
  LoggedErrands errands{log};
  Fixture() { wait.Serve(&errands); }
};

using Log = std::vector<std::string>;

TEST(ScreenWait, KeysTypedAheadGoOnWithoutTheScreenOrTheErrands) {
  Fixture f;
  f.input.typedAhead = true;
  f.input.batches = {"ab"};
  f.wait.ForKey();
  EXPECT_EQ(f.keys.ReadKey().character, 'a');
  f.wait.ForKey();
  EXPECT_EQ(f.keys.ReadKey().character, 'b');
  EXPECT_EQ(f.log, (Log{"pump 0", "pump 0"})) << "nothing drawn between keys typed ahead";
}

TEST(ScreenWait, WithNoKeyTheErrandsRunThenTheScreenIsShownThenItSleeps) {
  Fixture f;
  f.input.batches = {"", "x"};  // a handler that brought no key, then the key
  f.wait.ForKey();
  EXPECT_EQ(f.keys.ReadKey().character, 'x');
  EXPECT_EQ(f.log, (Log{"pump 0", "errands", "present", "pump -1", "errands", "present", "pump -1"}));
  EXPECT_FALSE(f.keys.KeyWaiting());
}

TEST(ScreenWait, TypedAheadIsThrownAwayAndTheScreenShown) {
  Fixture f;
  f.input.typedAhead = true;
  f.input.batches = {"qq"};
  f.wait.DiscardTypedAhead();
  EXPECT_FALSE(f.keys.KeyWaiting());
  EXPECT_EQ(f.log, (Log{"pump 0", "pump 0", "present"}));
}

}  // namespace
}  // namespace ft757::platform::backend
