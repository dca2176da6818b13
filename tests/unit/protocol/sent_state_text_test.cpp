// The record of what was sent as text: it reads back as it was written, and
// anything damaged reads as no record at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "protocol/sent_state_text.h"

namespace ft757::protocol {
namespace {

SentState Kept() {
  SentState state;
  state.vfos[0] = {14074000, modes::kUsb, "PKTUSB"};
  state.vfos[1] = {21072500, modes::kCwNarrow, ""};
  state.vfo = 1;
  state.split = true;
  return state;
}

TEST(SentStateText, ReadsBackAsItWasWritten) {
  const std::string text = SentStateText(Kept());
  EXPECT_EQ(text.substr(0, text.find("check")),
            "ft757cat sent 1\nA 14074000 USB PKTUSB\nB 21072500 CW-N -\nselected B\nsplit 1\n");
  EXPECT_EQ(ReadSentStateText(text), Kept());
  // Nothing known at all.
  EXPECT_EQ(ReadSentStateText(SentStateText(SentState{})), SentState{});
  for (std::uint8_t mode = modes::kLsb; mode <= modes::kFm; ++mode) {
    SentState state;
    state.vfos[1].mode = mode;
    EXPECT_EQ(ReadSentStateText(SentStateText(state)), state) << int{mode};
  }
}

// Damage the check catches: cut off, a byte changed, lines added.
TEST(SentStateText, ADamagedRecordIsNone) {
  const std::string good = SentStateText(Kept());
  const std::string body = good.substr(0, good.find("check"));
  std::string byte = good;
  byte[0] = 'x';  // a byte changed, the check not
  std::string digit = good;
  digit[good.find("14074000") + 6] = '1';
  const std::string cases[] = {
      "",
      "\n",
      good.substr(0, good.size() - 1),  // the last line end cut off
      good.substr(0, good.size() / 2),  // cut in the middle
      good + "A 1 USB -\n",            // more after the check
      byte,
      digit,
      body,  // no check
      body + "check 0000000g\n",
      body + "check 1234567\n",
      std::string(good.size(), '\0'),  // zeros, as a power cut may leave a file
  };
  for (const std::string& text : cases) EXPECT_FALSE(ReadSentStateText(text)) << text;
}

// The check as the writer makes it (FNV-1a), so that lines a hand changed
// are refused by what they say.
std::string Signed(const std::string& body) {
  std::uint32_t hash = 2166136261u;
  for (const char ch : body) {
    hash ^= static_cast<std::uint8_t>(ch);
    hash *= 16777619u;
  }
  char check[16];
  std::snprintf(check, sizeof check, "%08x", hash);
  return body + "check " + check + "\n";
}

TEST(SentStateText, LinesOutsideWhatWasSentAreRefusedWithAGoodCheck) {
  const std::string header = "ft757cat sent 1\n";
  const std::string rest = "selected A\nsplit 0\n";
  EXPECT_TRUE(ReadSentStateText(Signed(header + "A 7074000 LSB -\nB 0 - -\n" + rest)));
  const std::string vfos[] = {
      "A 7074001 LSB -\nB 0 - -\n",       // not in 10 Hz
      "A 100000000 LSB -\nB 0 - -\n",     // beyond a block
      "A -10 LSB -\nB 0 - -\n",
      "A 7074000 DSB -\nB 0 - -\n",       // no such mode
      "A 7074000 - PKTUSB\nB 0 - -\n",    // a name without a mode
      "A 7074000 USB pkt usb\nB 0 - -\n",
      "A 7074000 USB <b>\nB 0 - -\n",
      "B 0 - -\nA 7074000 LSB -\n",       // out of order
      "A 7074000 LSB -\n",                 // a VFO missing
      "A 7074000 LSB\nB 0 - -\n",
      "A 0x10 LSB -\nB 0 - -\n",
  };
  for (const std::string& lines : vfos) EXPECT_FALSE(ReadSentStateText(Signed(header + lines + rest))) << lines;
  const std::string vfosOk = "A 0 - -\nB 0 - -\n";
  for (const char* tail : {"selected C\nsplit 0\n", "selected A\nsplit 2\n", "split 0\nselected A\n",
                                  "selected A\n"}) {
    EXPECT_FALSE(ReadSentStateText(Signed(header + vfosOk + tail))) << tail;
  }
  EXPECT_FALSE(ReadSentStateText(Signed("ft757cat sent 2\n" + vfosOk + rest)));
}

}  // namespace
}  // namespace ft757::protocol
