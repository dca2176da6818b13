// The words that name commands outside the screen, on their own: what each
// refused word is told. That every word sends what the same choice sends
// from the menus is checked against the whole program, in the tests of the
// ways of running.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/command_words.h"

namespace ft757::protocol {
namespace {

TEST(CommandWords, AWordThatIsNoCommandIsRefusedWithItsReason) {
  const std::string notANumber = "not a frequency in MHz: digits, a decimal point and digits, nothing else (e.g. 14.074)";
  const std::string outside = "outside the tuning range, 0.15 to 29.99998 MHz";
  const std::string unknown =
      "not a frequency in MHz nor one of the words lsb, usb, cw-w, cw-n, am, fm, vfo-a, vfo-b, split-on, "
      "split-off, up, down, ham-steps, all-steps";
  const struct {
    std::string word;
    std::string error;
  } cases[] = {
      {"14,25", "a frequency takes a decimal point, not a comma"},
      {"14.25abc", notANumber},
      {"14.25 ", notANumber},
      {" 14.25", unknown},
      {"14.25kHz", notANumber},
      {"14 .25", notANumber},
      {".", notANumber},
      {"+", notANumber},
      {"+e5", notANumber},
      {"1.4E1.5", notANumber},
      {"0x0E", notANumber},
      {"-14.25", outside},
      {"31", outside},
      {"0.1499999", outside},
      {"29.99999", outside},
      {"0", outside},
      {"1e40", outside},
      {"1e-40", outside},
      {"xyz", unknown},
      {"split", unknown},
      {"usb2", unknown},
      {"vfo a", unknown},
      {"", "an empty word is no command"},
      // Longer than the dialog's line, whatever it would mean.
      {std::string("14.074") + std::string(250, '0'), "256 characters, longer than the frequency dialog's line of 255"},
      {std::string("0.") + std::string(99995, '0') + "14074e+099997",
       "100010 characters, longer than the frequency dialog's line of 255"},
      {std::string(300, 'u'), "300 characters, longer than the frequency dialog's line of 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'").append(c.word, 0, 40) + "'");
    EXPECT_EQ(ReadCommandWord(c.word).error, c.error);
    // A word that looks like a number is refused alike where only a
    // frequency will do.
    if (c.error != unknown && !c.word.empty()) {
      const FrequencyWord frequency = ReadFrequencyWord(c.word);
      EXPECT_FALSE(frequency.entry.has_value());
      EXPECT_EQ(frequency.error, c.error);
    }
  }
}

TEST(CommandWords, AFrequencyWordGivesTheDialogsTextAndTheWordsCommand) {
  for (const char* word : {"14.25", "0.15", "29.99998", "29.9999", "1.4E1", "14.2505", "00014.07400"}) {
    SCOPED_TRACE(word);
    const FrequencyWord frequency = ReadFrequencyWord(word);
    ASSERT_TRUE(frequency.entry.has_value()) << frequency.error;
    EXPECT_TRUE(frequency.error.empty());
    const std::optional<FrequencyEntry> typed = ReadFrequencyEntry(word);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(frequency.entry->text, typed->text);
    EXPECT_EQ(frequency.entry->command, typed->command);
    EXPECT_EQ(frequency.entry->command, ReadCommandWord(word).command);
  }
  for (const char* word : {"lsb", "up", "vfo-a", "xyz", ""}) {
    SCOPED_TRACE(word);
    const FrequencyWord frequency = ReadFrequencyWord(word);
    EXPECT_FALSE(frequency.entry.has_value());
    EXPECT_EQ(frequency.error, "not a frequency in MHz (e.g. 14.074)");
  }
}

}  // namespace
}  // namespace ft757::protocol
