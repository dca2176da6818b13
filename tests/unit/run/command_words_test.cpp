// The words of --send against the screen program: every word sends exactly
// the bytes that the same choice sends from the menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/test_machine.h"
#include "protocol/command_words.h"
#include "screen_program/screen_program.h"

namespace ft757::run {
namespace {

using testing::TestMachine;
using Bytes = std::vector<std::uint8_t>;

// The last block the whole program sent on these keys, typed from the start.
Bytes LastBlockFromTheScreen(const std::string& keys) {
  TestMachine m;
  cat::Station station(m.machine);
  m.keyboard.Type(keys);
  screen_program::RunScreenProgram(station);
  if (m.serial.bytes.size() < 6) return {};
  return Bytes(m.serial.bytes.end() - 6, m.serial.bytes.end());
}

TEST(CommandWords, EveryWordSendsWhatTheSameChoiceSendsFromTheScreen) {
  const std::string esc = "\x1b";
  const std::string ret = "\r";
  // The bar's hot keys open the functions; a list entry is chosen by its
  // first letter; Escape leaves the list, then the bar.
  auto inList = [&](char function, const std::string& entries) {
    return std::string(1, function) + entries + esc + esc;
  };
  auto typed = [&](const std::string& frequency) { return "F" + frequency + ret + esc; };
  const struct {
    std::string word;
    std::string keys;
  } cases[] = {
      {"lsb", inList('B', "L")},
      {"usb", inList('B', "U")},
      {"USB", inList('B', "U")},
      {"cw-w", inList('B', "W")},
      {"cw-n", inList('B', "N")},
      {"am", inList('B', "A")},
      {"Fm", inList('B', "F")},
      {"vfo-a", inList('V', "A")},
      {"vfo-b", inList('V', "B")},
      // Split alternates on the screen: the first choice switches it on, the second off.
      {"split-on", inList('V', "S")},
      {"split-off", inList('V', "SS")},
      {"SPLIT-OFF", inList('V', "SS")},
      {"up", inList('U', "U")},
      {"down", inList('U', "D")},
      {"ham-steps", inList('U', "A")},
      {"all-steps", inList('U', "G")},
      // The frequency dialog's own cases: its rounding, range ends and exponents.
      {"14.25", typed("14.25")},
      {"14.074", typed("14.074")},
      {"7.05", typed("7.05")},
      {"1.805", typed("1.805")},
      {"0.15", typed("0.15")},
      {"0.151", typed("0.151")},
      {"29.99998", typed("29.99998")},
      {"29.9999", typed("29.9999")},
      {"14.2505", typed("14.2505")},
      {"3", typed("3")},
      {"1.4E1", typed("1.4E1")},
      {"1.4e1", typed("1.4e1")},
      {"1.4D1", typed("1.4D1")},
      {"14250E-3", typed("14250E-3")},
      {"0.0014074d+4", typed("0.0014074d+4")},
      {"00014.07400", typed("00014.07400")},
      // What else the dialog reads whole: no digit before the point, a sign,
      // nothing after the point or the exponent letter, the longest line.
      {".15", typed(".15")},
      {".5", typed(".5")},
      {"+14.2", typed("+14.2")},
      {"+.5e1", typed("+.5e1")},
      {"14.", typed("14.")},
      {"1.4E", typed("1.4E")},
      {"1.4e+", typed("1.4e+")},
      {std::string("14.074") + std::string(249, '0'), typed(std::string("14.074") + std::string(249, '0'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const protocol::WordCommand read = protocol::ReadCommandWord(c.word);
    ASSERT_TRUE(read.Ok()) << read.error;
    const auto bytes = protocol::CommandBytes(read.command);
    const Bytes fromScreen = LastBlockFromTheScreen(c.keys);
    ASSERT_EQ(fromScreen.size(), 6u) << "the screen sent nothing";
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), fromScreen);
  }
  // Two cases where the bytes are known by heart, so that the table above
  // cannot pass by both sides going wrong alike.
  const auto freq = protocol::CommandBytes(protocol::ReadCommandWord("29.99998").command);
  EXPECT_EQ(Bytes(freq.begin(), freq.end()), (Bytes{0x00, 0x00, 0x00, 0x03, 0x0A, 0x0D}));
  const auto rule = protocol::CommandBytes(protocol::ReadCommandWord("ham-steps").command);
  EXPECT_EQ(Bytes(rule.begin(), rule.end()), (Bytes{0x00, 0x00, 0x00, 0x01, 0x0D, 0x0D}));
}

}  // namespace
}  // namespace ft757::run
