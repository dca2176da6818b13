// A block back to its meaning and its words: against a second encoder
// written here, against the program's own way from a typed entry, and the
// words of every command the program sends.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"
#include "protocol/command_text.h"
#include "protocol/frequency.h"

namespace ft757::protocol {
namespace {

// Writes `tenHertz` as the program's four bytes, on its own, so that the
// decoder is checked against a second encoder as well as the program's.
CatCommand EncodeTenHertz(int tenHertz) {
  std::array<std::uint8_t, 4> bytes{};
  for (std::uint8_t& byte : bytes) {
    const int pair = tenHertz % 100;
    byte = static_cast<std::uint8_t>(16 * (pair / 10) + pair % 10);
    tenHertz /= 100;
  }
  return FrequencyCommand(bytes);
}

TEST(CommandDecoder, EveryFrequencyInTheRangeDecodesToItself) {
  for (int f = kLowestFrequency - 100; f <= kHighestFrequency + 100; ++f) {
    const BlockMeaning meaning = DecodeCommand(EncodeTenHertz(f));
    const bool inRange = f >= kLowestFrequency && f <= kHighestFrequency;
    ASSERT_EQ(meaning.command.has_value(), inRange) << f << " x 10 Hz";
    if (inRange) {
      ASSERT_EQ(meaning.command->kind, CommandKind::kSetFrequency) << f;
      ASSERT_EQ(meaning.command->value, f) << f << " x 10 Hz";
    }
  }
}

TEST(CommandDecoder, EveryEntryTheProgramSendsBelow30MhzDecodesToTheValueTyped) {
  // The program's own way from the typed line to the bytes, every 100 Hz of
  // the range it sends without rounding up to 30 MHz.
  for (int hundredHertz = 1500; hundredHertz <= 299999; ++hundredHertz) {
    char line[16];
    std::snprintf(line, sizeof line, "%d.%04d", hundredHertz / 10000, hundredHertz % 10000);
    const std::optional<FrequencyEntry> entry = ReadFrequencyEntry(line);
    ASSERT_TRUE(entry.has_value()) << line;
    const BlockMeaning meaning = DecodeCommand(entry->command);
    ASSERT_TRUE(meaning.command.has_value()) << line << ": " << meaning.fault;
    ASSERT_EQ(meaning.command->value, hundredHertz * 10) << line;
  }
}

TEST(CommandDecoder, TheEntriesThatTheProgramRoundsUpTo30MhzDecodeAsTheTopOfTheRange) {
  for (const char* line : {"29.99995", "29.99996", "29.99997", "29.99998"}) {
    const std::optional<FrequencyEntry> entry = ReadFrequencyEntry(line);
    ASSERT_TRUE(entry.has_value()) << line;
    const BlockMeaning meaning = DecodeCommand(entry->command);
    ASSERT_TRUE(meaning.command.has_value()) << line << ": " << meaning.fault;
    EXPECT_EQ(meaning.command->value, kHighestFrequency) << line;
  }
}

TEST(CommandDecoder, NamesEveryCommandTheProgramSendsInWords) {
  const struct {
    CatCommand command;
    const char* line;
  } cases[] = {
      {FrequencyCommand({0x00, 0x50, 0x42, 0x01}), "00 50 42 01 0a 0d  FREQ 14.25000 MHz"},
      {ModeCommand(modes::kLsb), "00 00 00 00 0c 0d  MODE LSB"},
      {ModeCommand(modes::kUsb), "00 00 00 01 0c 0d  MODE USB"},
      {ModeCommand(modes::kCwWide), "00 00 00 02 0c 0d  MODE CW-W"},
      {ModeCommand(modes::kCwNarrow), "00 00 00 03 0c 0d  MODE CW-N"},
      {ModeCommand(modes::kAm), "00 00 00 04 0c 0d  MODE AM"},
      {ModeCommand(modes::kFm), "00 00 00 05 0c 0d  MODE FM"},
      {VfoCommand(0), "00 00 00 00 05 0d  VFO A"},
      {VfoCommand(1), "00 00 00 01 05 0d  VFO B"},
      {SplitCommand(true), "00 00 00 01 01 0d  SPLIT on"},
      {SplitCommand(false), "00 00 00 00 01 0d  SPLIT off"},
      {SteppingRuleCommand(true), "00 00 00 01 0d 0d  STEP-RULE Amateurband"},
      {SteppingRuleCommand(false), "00 00 00 00 0d 0d  STEP-RULE Gesamt"},
      {StepUpCommand(), "00 00 00 00 07 0d  UP"},
      {StepDownCommand(), "00 00 00 00 08 0d  DOWN"},
      {CatCommand{{0, 0, 0, 6}, opcodes::kSetMode}, "00 00 00 06 0c 0d  FAULT set mode: byte 4 is 0x06, not a mode code"},
  };
  for (const auto& c : cases) EXPECT_EQ(BlockLine(c.command), c.line);
}

TEST(CommandDecoder, ReadsBackOnlySixBytesEndingInTheLineEnd) {
  const CatCommand usb = ModeCommand(modes::kUsb);
  const auto bytes = CommandBytes(usb);
  EXPECT_EQ(ReadBlock(bytes), usb);
  const std::vector<std::uint8_t> refused[] = {
      {},
      {0x00, 0x00, 0x00, 0x01, 0x0C},
      {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0A},
      {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D, 0x0D},
  };
  for (const auto& block : refused) EXPECT_FALSE(ReadBlock(block).has_value()) << HexBytes(block);
}

}  // namespace
}  // namespace ft757::protocol
