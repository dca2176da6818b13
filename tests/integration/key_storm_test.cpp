// Random keys through the whole program for a long time: nothing may crash,
// the window stack must be back at the menu bar whenever the bar waits, and
// every block on the serial line must be one of the program's commands.
// Seeded and reproducible: FT757_STORM_SEED picks another seed, and a failure
// names the seed it ran with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <span>
#include <string>

#include "doubles/test_machine.h"
#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"
#include "screen_program/screen_program.h"

namespace ft757 {
namespace {

using platform::CharKey;
namespace keys = platform::keys;

constexpr long kSteps = 100000;
constexpr std::size_t kPasteLength = 10000;

struct StormDone {};

class KeyStorm {
 public:
  explicit KeyStorm(unsigned seed) : rng_(seed) {}

  // One more key, or now and then a whole pasted text at once.
  void Feed(testing::ScriptedKeyboard& keyboard) {
    if (Chance(1, 20000)) {
      for (std::size_t i = 0; i < kPasteLength; ++i) keyboard.Push(CharKey(PastedCharacter()));
      steps_ += static_cast<long>(kPasteLength);
      return;
    }
    keyboard.Push(NextKey());
    ++steps_;
  }
  long Steps() const { return steps_; }

 private:
  bool Chance(int in, int outOf) { return std::uniform_int_distribution<int>(1, outOf)(rng_) <= in; }
  int Pick(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(rng_); }

  std::uint8_t PastedCharacter() {
    static constexpr char kText[] = "0123456789.,-+ EeDdabcxyz14.25\t";
    return static_cast<std::uint8_t>(kText[Pick(0, sizeof kText - 2)]);
  }

  platform::Key NextKey() {
    static constexpr std::uint8_t kExtended[] = {
        keys::kUp,   keys::kDown, keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn,
        keys::kIns,  keys::kDel,  59,          60,           61,          62,         63,          64,
        65,          66,          67,          68,           keys::kF11,  keys::kF12,
    };
    static constexpr std::uint8_t kLetters[] = {'I', 'F', 'B', 'V', 'U', 'L', 'W', 'N', 'A', 'S', 'G', 'D',
                                                'i', 'f', 'b', 'v', 'u', 'q', 'x', 0x84, 0x81, 0x94};
    switch (Pick(0, 9)) {
      case 0:
      case 1:
        return platform::ExtendedKey(kExtended[Pick(0, sizeof kExtended - 1)]);
      case 2:
        return CharKey(kLetters[Pick(0, sizeof kLetters - 1)]);
      case 3:
      case 4:
        return CharKey(static_cast<std::uint8_t>(Pick(0, 1) ? Pick('0', '9') : '.'));
      case 5:
        return CharKey(keys::kReturn);
      case 6:
        // Escape often enough to leave lists, rarely enough to get into them.
        return CharKey(Chance(1, 3) ? keys::kEscape : keys::kBackspace);
      case 7:
        return platform::ExtendedKey(static_cast<std::uint8_t>(Pick(0, 255)));
      default:
        return CharKey(static_cast<std::uint8_t>(Pick(1, 255)));
    }
  }

  std::mt19937 rng_;
  long steps_ = 0;
};

unsigned StormSeed() {
  const char* text = std::getenv("FT757_STORM_SEED");
  return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 757u;
}

bool IsMenuBar(const windows::TextWindow& w) { return w.top == 1 && w.left == 1 && w.height == 3 && w.width == 80; }

TEST(KeyStorm, TheProgramSurvivesAndSendsOnlyItsOwnCommands) {
  const unsigned seed = StormSeed();
  SCOPED_TRACE("FT757_STORM_SEED=" + std::to_string(seed));
  KeyStorm storm(seed);
  testing::TestMachine m;
  cat::Station* running = nullptr;
  int badWaits = 0;
  int badPauses = 0;

  m.wait.onAwait = [&] {
    const windows::WindowStack& stack = running->video.stack;
    // At rest the program is on the bar (level 1) or in one window over it.
    if (stack.level < 1 || stack.level > 2 || !IsMenuBar(stack.windows[1])) ++badWaits;
    if (m.keyboard.Pending() == 0) {
      if (storm.Steps() >= kSteps) throw StormDone{};
      storm.Feed(m.keyboard);
    }
  };
  m.clock.onPause = [&](int seconds) {
    const windows::WindowStack& stack = running->video.stack;
    if (seconds != 3 || stack.level != 3) ++badPauses;
  };

  int runs = 0;
  try {
    for (;;) {
      cat::Station station(m.machine);
      running = &station;
      ++runs;
      screen_program::RunScreenProgram(station);
      // Quitting leaves nothing open and a blank page.
      ASSERT_EQ(station.video.stack.level, 0);
      for (int i = 0; i < m.page.CellCount(); ++i) ASSERT_EQ(m.page.Read(i), platform::MakeCell(' ', 0x07)) << i;
    }
  } catch (const StormDone&) {
  }

  EXPECT_EQ(badWaits, 0);
  EXPECT_EQ(badPauses, 0);
  EXPECT_GE(storm.Steps(), kSteps);
  EXPECT_GT(runs, 1);

  const auto& bytes = m.serial.bytes;
  ASSERT_EQ(bytes.size() % protocol::kCommandBytes, 0u);
  std::set<std::uint8_t> opcodesSeen;
  for (std::size_t i = 4; i < bytes.size(); i += protocol::kCommandBytes) opcodesSeen.insert(bytes[i]);
  // A storm that never reaches a function tests nothing there.
  EXPECT_EQ(opcodesSeen.size(), 7u) << bytes.size() / protocol::kCommandBytes << " blocks in " << runs << " runs";
  ASSERT_FALSE(bytes.empty());
  for (std::size_t i = 0; i < bytes.size(); i += protocol::kCommandBytes) {
    ASSERT_EQ(bytes[i + 5], protocol::kLineEnd) << "block at byte " << i;
    const protocol::CatCommand block =
        protocol::ReadBlock(std::span(bytes).subspan(i, protocol::kCommandBytes)).value();
    const protocol::BlockMeaning meaning = protocol::DecodeCommand(block);
    // Entries from 29.99995 up go out as 30 MHz, just above the radio's
    // range: the one block the program sends that the radio would refuse.
    const bool thirtyMegahertz = block.opcode == protocol::opcodes::kSetFrequency && block.parameters[0] == 0 &&
                                 block.parameters[1] == 0 && block.parameters[2] == 0 &&
                                 block.parameters[3] == 0x03;
    ASSERT_TRUE(meaning.command.has_value() || thirtyMegahertz) << "block at byte " << i << ": " << meaning.fault;
  }
}

}  // namespace
}  // namespace ft757
