// The control port's requests as a table of lines and answers: what each
// answers from the state of what was sent, the block it hands over, and the
// requests refused without a byte for the radio.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocol/command_words.h"
#include "protocol/command_text.h"
#include "net/request_parser.h"

namespace ft757::net {
namespace {

SentState Nothing() { return {}; }

SentState Tuned() {
  SentState state;
  state.frequencyHz = 14074000;
  state.mode = modes::kUsb;
  return state;
}

SentState OnBWithSplit() {
  SentState state = Tuned();
  state.vfo = 1;
  state.split = true;
  return state;
}

std::string Hex(const std::optional<CatCommand>& block) {
  if (!block) return "";
  const auto bytes = CommandBytes(*block);
  return HexBytes(bytes);
}

struct Case {
  std::string line;
  SentState state;
  std::string answer;  // a set's as when its block went out
  std::string block;   // the six bytes in hex; empty for none
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Answer answer = AnswerRequest(c.line, c.state);
    EXPECT_EQ(RenderAnswer(answer), c.answer) << "line: " << c.line;
    EXPECT_EQ(Hex(answer.block), c.block) << "line: " << c.line;
    EXPECT_FALSE(answer.close) << "line: " << c.line;
  }
}

TEST(RequestParser, GetsAnswerFromWhatWasSentAndSendNothing) {
  ExpectCases({
      {"f", Nothing(), "0\n", ""},
      {"f", Tuned(), "14074000\n", ""},
      {"\\get_freq", Tuned(), "14074000\n", ""},
      {"m", Nothing(), "None\n0\n", ""},
      {"\\get_mode", Tuned(), "USB\n2400\n", ""},
      {"v", Nothing(), "VFOA\n", ""},
      {"\\get_vfo", OnBWithSplit(), "VFOB\n", ""},
      // The transmit VFO is the other one.
      {"s", Nothing(), "0\nVFOB\n", ""},
      {"\\get_split_vfo", OnBWithSplit(), "1\nVFOA\n", ""},
      {"\\chk_vfo", Nothing(), "0\n", ""},
      {"\\get_powerstat", Nothing(), "1\n", ""},
      {"\\get_lock_mode", Tuned(), "0\n", ""},
      // A get takes no notice of words after it.
      {"f VFOA", Tuned(), "14074000\n", ""},
      {"  f  ", Tuned(), "14074000\n", ""},
  });
}

TEST(RequestParser, ModesAnswerTheirNominalPassband) {
  const struct {
    std::uint8_t mode;
    std::string answer;
  } cases[] = {
      {modes::kLsb, "LSB\n2400\n"}, {modes::kUsb, "USB\n2400\n"}, {modes::kCwWide, "CW\n1000\n"},
      {modes::kCwNarrow, "CW\n600\n"}, {modes::kAm, "AM\n6000\n"}, {modes::kFm, "FM\n15000\n"},
  };
  for (const auto& c : cases) {
    SentState state;
    state.mode = c.mode;
    EXPECT_EQ(RenderAnswer(AnswerRequest("m", state)), c.answer) << int{c.mode};
  }
}

TEST(RequestParser, FrequencyGoesTheWayOfAFrequencyWordInMegahertz) {
  ExpectCases({
      {"F 7074000", Nothing(), "RPRT 0\n", "00 74 70 00 0a 0d"},
      {"F 7074000.000000", Nothing(), "RPRT 0\n", "00 74 70 00 0a 0d"},
      {"\\set_freq 14250000", Nothing(), "RPRT 0\n", "00 50 42 01 0a 0d"},
      // Rounded to 100 Hz as the frequency dialog rounds: 14.2505 MHz.
      {"F 14250500", Nothing(), "RPRT 0\n", "50 50 42 01 0a 0d"},
      {"F 0150000", Nothing(), "RPRT 0\n", "00 50 01 00 0a 0d"},
      {"F 150000", Nothing(), "RPRT 0\n", "00 50 01 00 0a 0d"},
      {"F 151000.", Nothing(), "RPRT 0\n", "00 51 01 00 0a 0d"},
      // 29.99998 MHz goes out as 30 MHz; 29.99999 is outside.
      {"F 29999980", Nothing(), "RPRT 0\n", "00 00 00 03 0a 0d"},
      {"F 29999990", Nothing(), "RPRT -1\n", ""},
      {"F 149999.9", Nothing(), "RPRT -1\n", ""},
      {"F 0", Nothing(), "RPRT -1\n", ""},
      {"F 99999999999999999999999999999999999999999999", Nothing(), "RPRT -1\n", ""},
      // Malformed: nothing sent.
      {"F", Nothing(), "RPRT -1\n", ""},
      {"F abc", Nothing(), "RPRT -1\n", ""},
      {"F -7074000", Nothing(), "RPRT -1\n", ""},
      {"F +7074000", Nothing(), "RPRT -1\n", ""},
      {"F 7.074e6", Nothing(), "RPRT -1\n", ""},
      {"F 7074000,5", Nothing(), "RPRT -1\n", ""},
      {"F 7074000..0", Nothing(), "RPRT -1\n", ""},
      {"F .", Nothing(), "RPRT -1\n", ""},
      {"F 0x6bf0d0", Nothing(), "RPRT -1\n", ""},
      {"F 7074000 VFOA", Nothing(), "RPRT -1\n", ""},
  });
}

TEST(RequestParser, HertzSendWhatTheSameMegahertzSendWithSend) {
  const struct {
    const char* hz;
    const char* mhz;
  } cases[] = {
      {"14250549.9", "14.2505499"}, {"14250550", "14.25055"},   {"1800000", "1.8"},
      {"150000.0001", "0.1500000001"}, {"29999949.999", "29.999949999"}, {"3573000", "3.573"},
      {"000000000000007074000", "7.074"}, {"7074", "0.007074"},
  };
  for (const auto& c : cases) {
    const WordCommand word = ReadCommandWord(c.mhz);
    const Answer answer = AnswerRequest(std::string("F ") + c.hz, Nothing());
    EXPECT_EQ(Hex(answer.block), word.Ok() ? Hex(word.command) : "") << c.hz;
    EXPECT_EQ(RenderAnswer(answer), word.Ok() ? "RPRT 0\n" : "RPRT -1\n") << c.hz;
  }
}

TEST(RequestParser, ModeVfoSplitAndStepsSendTheListsCommands) {
  ExpectCases({
      {"M USB 2400", Nothing(), "RPRT 0\n", "00 00 00 01 0c 0d"},
      {"M LSB 0", Nothing(), "RPRT 0\n", "00 00 00 00 0c 0d"},
      {"\\set_mode AM 6000", Nothing(), "RPRT 0\n", "00 00 00 04 0c 0d"},
      {"M FM -1", Nothing(), "RPRT 0\n", "00 00 00 05 0c 0d"},
      {"M usb 2400", Nothing(), "RPRT 0\n", "00 00 00 01 0c 0d"},
      // CW: narrow up to 800 Hz; normal (0), keep (-1) and wider are wide.
      {"M CW 1", Nothing(), "RPRT 0\n", "00 00 00 03 0c 0d"},
      {"M CW 500", Nothing(), "RPRT 0\n", "00 00 00 03 0c 0d"},
      {"M CW 800", Nothing(), "RPRT 0\n", "00 00 00 03 0c 0d"},
      {"M CW 801", Nothing(), "RPRT 0\n", "00 00 00 02 0c 0d"},
      {"M CW 0", Nothing(), "RPRT 0\n", "00 00 00 02 0c 0d"},
      {"M CW -1", Nothing(), "RPRT 0\n", "00 00 00 02 0c 0d"},
      {"M CW", Nothing(), "RPRT 0\n", "00 00 00 02 0c 0d"},
      {"M CW -2", Nothing(), "RPRT -1\n", ""},
      {"M CW 5x", Nothing(), "RPRT -1\n", ""},
      {"M PKTUSB 0", Nothing(), "RPRT -1\n", ""},
      {"M CWR 0", Nothing(), "RPRT -1\n", ""},
      {"M", Nothing(), "RPRT -1\n", ""},
      {"M USB 2400 VFOA", Nothing(), "RPRT -1\n", ""},
      {"V VFOA", OnBWithSplit(), "RPRT 0\n", "00 00 00 00 05 0d"},
      {"V Main", Nothing(), "RPRT 0\n", "00 00 00 00 05 0d"},
      {"\\set_vfo VFOB", Nothing(), "RPRT 0\n", "00 00 00 01 05 0d"},
      {"V Sub", Nothing(), "RPRT 0\n", "00 00 00 01 05 0d"},
      {"V currVFO", OnBWithSplit(), "RPRT 0\n", ""},
      {"V VFOC", Nothing(), "RPRT -1\n", ""},
      {"V", Nothing(), "RPRT -1\n", ""},
      {"S 1 VFOB", Nothing(), "RPRT 0\n", "00 00 00 01 01 0d"},
      {"\\set_split_vfo 0 VFOA", OnBWithSplit(), "RPRT 0\n", "00 00 00 00 01 0d"},
      {"S 1", Nothing(), "RPRT 0\n", "00 00 00 01 01 0d"},
      {"S 2 VFOB", Nothing(), "RPRT -1\n", ""},
      {"S on VFOB", Nothing(), "RPRT -1\n", ""},
      {"S 1 VFOX", Nothing(), "RPRT -1\n", ""},
      {"G UP", Nothing(), "RPRT 0\n", "00 00 00 00 07 0d"},
      {"\\vfo_op DOWN", Nothing(), "RPRT 0\n", "00 00 00 00 08 0d"},
      {"G CPY", Nothing(), "RPRT -1\n", ""},
      {"G", Nothing(), "RPRT -1\n", ""},
  });
}

TEST(RequestParser, TransmitUnknownAndUnreadableRequestsAreRefused) {
  ExpectCases({
      // No transmit control.
      {"T 1", Tuned(), "RPRT -11\n", ""},
      {"\\set_ptt 0", Tuned(), "RPRT -11\n", ""},
      {"t", Tuned(), "RPRT -11\n", ""},
      {"\\get_ptt", Tuned(), "RPRT -11\n", ""},
      {"x", Tuned(), "RPRT -4\n", ""},
      {"\\set_level AF 0.5", Tuned(), "RPRT -4\n", ""},
      {"\\get_freqs", Tuned(), "RPRT -4\n", ""},
      {"\\", Tuned(), "RPRT -4\n", ""},
      {"ff", Tuned(), "RPRT -4\n", ""},
      {"+", Tuned(), "RPRT -4\n", ""},
      // Bytes that are not printable ASCII.
      {"f\x01", Tuned(), "RPRT -1\n", ""},
      {"F\t7074000", Tuned(), "RPRT -1\n", ""},
      {"F 7074000\x7f", Tuned(), "RPRT -1\n", ""},
      {"M \xc3\x9cSB 0", Tuned(), "RPRT -1\n", ""},
      {std::string("f\0", 2), Tuned(), "RPRT -1\n", ""},
      // Empty lines are not answered.
      {"", Tuned(), "", ""},
      {"    ", Tuned(), "", ""},
  });
}

TEST(RequestParser, QuitClosesTheConnection) {
  for (const char* line : {"q", "Q", "+q", "\\quit"}) {
    const Answer answer = AnswerRequest(line, Tuned());
    EXPECT_TRUE(answer.close) << line;
    EXPECT_EQ(RenderAnswer(answer), "") << line;
    EXPECT_FALSE(answer.block) << line;
  }
}

TEST(RequestParser, ExtendedAnswersNameTheRequestAndEachValue) {
  ExpectCases({
      {"+f", Tuned(), "get_freq:\nFrequency: 14074000\nRPRT 0\n", ""},
      {"+\\get_freq", Tuned(), "get_freq:\nFrequency: 14074000\nRPRT 0\n", ""},
      {";m", Tuned(), "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n", ""},
      {"|m", Nothing(), "get_mode:|Mode: None|Passband: 0|RPRT 0\n", ""},
      {"+s", OnBWithSplit(), "get_split_vfo:\nSplit: 1\nTX VFO: VFOA\nRPRT 0\n", ""},
      {"+v", Nothing(), "get_vfo:\nVFO: VFOA\nRPRT 0\n", ""},
      {";\\get_lock_mode", Nothing(), "get_lock_mode:;Locked: 0;RPRT 0\n", ""},
      {"+\\get_powerstat", Nothing(), "get_powerstat:\nPower Status: 1\nRPRT 0\n", ""},
      {"+\\chk_vfo", Nothing(), "chk_vfo:\nChkVFO: 0\nRPRT 0\n", ""},
      {"+F 7074000", Nothing(), "set_freq: 7074000\nRPRT 0\n", "00 74 70 00 0a 0d"},
      {"|M CW 500", Nothing(), "set_mode: CW 500|RPRT 0\n", "00 00 00 03 0c 0d"},
      {";S 1 VFOB", Nothing(), "set_split_vfo: 1 VFOB;RPRT 0\n", "00 00 00 01 01 0d"},
      {"+F abc", Nothing(), "set_freq: abc\nRPRT -1\n", ""},
      {"+T 1", Nothing(), "set_ptt: 1\nRPRT -11\n", ""},
      {"+G UP", Nothing(), "vfo_op: UP\nRPRT 0\n", "00 00 00 00 07 0d"},
      {"+x", Nothing(), "RPRT -4\n", ""},
  });
}

TEST(RequestParser, ASetIsAnsweredWithHowItsBlockWent) {
  Answer plain = AnswerRequest("F 7074000", Nothing());
  Answer extended = AnswerRequest(";F 7074000", Nothing());
  for (int code : {reports::kTimedOut, reports::kInputOutput}) {
    plain.code = code;
    extended.code = code;
    EXPECT_EQ(RenderAnswer(plain), "RPRT " + std::to_string(code) + "\n");
    EXPECT_EQ(RenderAnswer(extended), "set_freq: 7074000;RPRT " + std::to_string(code) + "\n");
  }
}

TEST(RequestParser, TheCapabilityBlockEndsInDone) {
  const std::string expected =
      "1\n2\n1\n"
      "150000 30000000 0x2f -1 -1 0x3 0x0\n"
      "0 0 0 0 0 0 0\n"
      "1800000 2000000 0x2f 5000 100000 0x3 0x0\n"
      "3500000 4000000 0x2f 5000 100000 0x3 0x0\n"
      "7000000 7300000 0x2f 5000 100000 0x3 0x0\n"
      "10100000 10150000 0x2f 5000 100000 0x3 0x0\n"
      "14000000 14350000 0x2f 5000 100000 0x3 0x0\n"
      "18068000 18168000 0x2f 5000 100000 0x3 0x0\n"
      "21000000 21450000 0x2f 5000 100000 0x3 0x0\n"
      "24890000 24990000 0x2f 5000 100000 0x3 0x0\n"
      "28000000 29700000 0x2f 5000 100000 0x3 0x0\n"
      "0 0 0 0 0 0 0\n"
      "0x2f 100\n0 0\n"
      "0xc 2400\n0x2 1000\n0x2 600\n0x1 6000\n0x20 15000\n0 0\n"
      "0\n0\n0\n0\n"
      "\n\n"
      "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n"
      "vfo_ops=0x60\nptt_type=0x0\ntargetable_vfo=0x3\n"
      "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\ntimeout=0\n"
      "rigctld_version=ft757cat 1.0.0\n"
      "done\n";
  const Answer answer = AnswerRequest("\\dump_state", Tuned());
  EXPECT_EQ(RenderAnswer(answer), expected);
  EXPECT_FALSE(answer.block);
}

}  // namespace
}  // namespace ft757::net
