// The control port's requests as a table of lines and answers: what each
// answers from the state of what was sent, the blocks it hands over, the
// requests of one line one after the other, and the requests refused
// without a byte for the radio.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/request_parser.h"
#include "protocol/command_text.h"
#include "protocol/command_words.h"

namespace ft757::net {
namespace {

namespace modes = protocol::modes;

protocol::SentState Nothing() { return {}; }

protocol::SentState Tuned() {
  protocol::SentState state;
  state.vfos[0].frequencyHz = 14074000;
  state.vfos[0].mode = modes::kUsb;
  return state;
}

// A on 14.074 MHz USB, B on 21.0725 MHz in data mode over USB.
protocol::SentState BothTuned() {
  protocol::SentState state = Tuned();
  state.vfos[1] = {21072500, modes::kUsb, "PKTUSB"};
  return state;
}

protocol::SentState OnBWithSplit() {
  protocol::SentState state = Tuned();
  state.vfo = 1;
  state.split = true;
  return state;
}

std::string Hex(const protocol::CatCommand& block) {
  const auto bytes = protocol::CommandBytes(block);
  return protocol::HexBytes(bytes);
}

// Every request of the line answered in turn, each set's block recorded as
// if it went out before the next request is answered: the answers as the
// client reads them, the blocks in hex joined by " / ".
struct LineResult {
  std::string answer;
  std::string blocks;
  bool closes = false;
};

LineResult AnswerLine(std::string_view line, protocol::SentState state) {
  LineResult result;
  for (const Request& request : SplitRequests(line)) {
    const Answer answer = AnswerRequest(request, state);
    result.answer += RenderAnswer(answer);
    for (const protocol::CatCommand& block : answer.blocks) {
      if (!result.blocks.empty()) result.blocks += " / ";
      result.blocks += Hex(block);
      protocol::RecordSent(state, block, answer.modeName);
    }
    if (answer.close) {
      result.closes = true;
      break;
    }
  }
  return result;
}

struct Case {
  std::string line;
  protocol::SentState state;
  std::string answer;  // a set's as when its block went out
  std::string block;   // the six bytes in hex, " / " between blocks; empty for none
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const LineResult result = AnswerLine(c.line, c.state);
    EXPECT_EQ(result.answer, c.answer) << "line: " << c.line;
    EXPECT_EQ(result.blocks, c.block) << "line: " << c.line;
    EXPECT_FALSE(result.closes) << "line: " << c.line;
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
      // The transmit VFO: with split off the one selected, with it on the other one.
      {"s", Nothing(), "0\nVFOA\n", ""},
      {"\\get_split_vfo", OnBWithSplit(), "1\nVFOA\n", ""},
      {"\\chk_vfo", Nothing(), "0\n", ""},
      {"\\get_powerstat", Nothing(), "1\n", ""},
      // Its code follows in the plain form too, as the clients read it.
      {"\\get_lock_mode", Tuned(), "0\nRPRT 0\n", ""},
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
    protocol::SentState state;
    state.vfos[0].mode = c.mode;
    EXPECT_EQ(AnswerLine("m", state).answer, c.answer) << int{c.mode};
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
      {"F 7074000,5", Nothing(), "RPRT -1\n", ""},
      {"F 7074000..0", Nothing(), "RPRT -1\n", ""},
      {"F .", Nothing(), "RPRT -1\n", ""},
      {"F 0x6bf0d0", Nothing(), "RPRT -1\n", ""},
      {"F 0x10", Nothing(), "RPRT -1\n", ""},
      {"F nan", Nothing(), "RPRT -1\n", ""},
      {"F inf", Nothing(), "RPRT -1\n", ""},
      {"F NaN", Nothing(), "RPRT -1\n", ""},
      {"F 1e", Nothing(), "RPRT -1\n", ""},
      {"F 1e400", Nothing(), "RPRT -1\n", ""},
      {"F 1e-400", Nothing(), "RPRT -1\n", ""},
      {"F 14074000 ", Nothing(), "RPRT 0\n", "00 74 40 01 0a 0d"},
  });
}

TEST(RequestParser, FrequenciesAreReadAsTheClientsWriteThem) {
  // All the same frequency, 14.074 MHz.
  for (const std::string hz : {"14074000", "1.4074e7", "1.4074E+07", "+14074000", "14074000.000000",
                               "14074e3", "140740000e-1", "0014074000", "14074000."}) {
    EXPECT_EQ(AnswerLine("F " + hz, Nothing()).blocks, "00 74 40 01 0a 0d") << hz;
  }
  // Leading zeros to any length the line holds.
  const std::string padded = "F " + std::string(1000, '0') + "7074000";
  EXPECT_EQ(AnswerLine(padded, Nothing()).blocks, "00 74 70 00 0a 0d");
  EXPECT_EQ(AnswerLine("F 7074000." + std::string(900, '0'), Nothing()).blocks, "00 74 70 00 0a 0d");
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
    const protocol::WordCommand word = protocol::ReadCommandWord(c.mhz);
    const LineResult result = AnswerLine(std::string("F ") + c.hz, Nothing());
    EXPECT_EQ(result.blocks, word.Ok() ? Hex(word.command) : "") << c.hz;
    EXPECT_EQ(result.answer, word.Ok() ? "RPRT 0\n" : "RPRT -1\n") << c.hz;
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
      {"M CW -0.5", Nothing(), "RPRT -1\n", ""},
      {"M CW 5x", Nothing(), "RPRT -1\n", ""},
      {"M CW nan", Nothing(), "RPRT -1\n", ""},
      {"M USB 0x10", Nothing(), "RPRT -1\n", ""},
      // Widths written as numbers.
      {"M USB 2400.5", Nothing(), "RPRT 0\n", "00 00 00 01 0c 0d"},
      {"M USB +2400", Nothing(), "RPRT 0\n", "00 00 00 01 0c 0d"},
      {"M USB 2400.000000", Nothing(), "RPRT 0\n", "00 00 00 01 0c 0d"},
      {"M CW 500.000000", Nothing(), "RPRT 0\n", "00 00 00 03 0c 0d"},
      {"M CW 800.5", Nothing(), "RPRT 0\n", "00 00 00 02 0c 0d"},
      {"M CW 5e2", Nothing(), "RPRT 0\n", "00 00 00 03 0c 0d"},
      {"M CW -1.0", Nothing(), "RPRT 0\n", "00 00 00 02 0c 0d"},
      {"M DSB 0", Nothing(), "RPRT -1\n", ""},
      {"M PKTCW 0", Nothing(), "RPRT -1\n", ""},
      {"M", Nothing(), "RPRT -1\n", ""},
      {"V VFOA", OnBWithSplit(), "RPRT 0\n", "00 00 00 00 05 0d"},
      {"V Main", Nothing(), "RPRT 0\n", "00 00 00 00 05 0d"},
      {"\\set_vfo VFOB", Nothing(), "RPRT 0\n", "00 00 00 01 05 0d"},
      {"V Sub", Nothing(), "RPRT 0\n", "00 00 00 01 05 0d"},
      {"V currVFO", OnBWithSplit(), "RPRT 0\n", ""},
      {"V VFOC", Nothing(), "RPRT -1\n", ""},
      {"V f", Nothing(), "RPRT -1\n", ""},
      {"V", Nothing(), "RPRT -1\n", ""},
      {"S 1 VFOB", Nothing(), "RPRT 0\n", "00 00 00 01 01 0d"},
      {"\\set_split_vfo 0 VFOA", OnBWithSplit(), "RPRT 0\n", "00 00 00 00 01 0d"},
      {"S 1", Nothing(), "RPRT 0\n", "00 00 00 01 01 0d"},
      {"S 2 VFOB", Nothing(), "RPRT -1\n", ""},
      {"S on VFOB", Nothing(), "RPRT -1\n", ""},
      {"S 1 VFOX", Nothing(), "RPRT -1\n", ""},
      {"S 0 f", Nothing(), "RPRT -1\n", ""},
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
      {"k", Tuned(), "RPRT -4\n", ""},
      {"\\set_level AF 0.5", Tuned(), "RPRT -4\n", ""},
      {"\\get_freqs", Tuned(), "RPRT -4\n", ""},
      {"\\", Tuned(), "RPRT -4\n", ""},
      {"+", Tuned(), "RPRT -4\n", ""},
      {"7074000", Tuned(), "RPRT -4\n", ""},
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

TEST(RequestParser, QuitIsAnsweredAndClosesTheConnection) {
  for (const char* line : {"q", "Q", "+q", "\\quit", ";\\quit"}) {
    const LineResult result = AnswerLine(line, Tuned());
    EXPECT_TRUE(result.closes) << line;
    EXPECT_EQ(result.answer, "RPRT 0\n") << line;
    EXPECT_EQ(result.blocks, "") << line;
  }
  // What comes after it on the line is not taken.
  const LineResult result = AnswerLine("f q F 7074000", Tuned());
  EXPECT_EQ(result.answer, "14074000\nRPRT 0\n");
  EXPECT_EQ(result.blocks, "");
}

TEST(RequestParser, SeveralRequestsOnOneLineAreAnsweredInTurn) {
  ExpectCases({
      {"fmv", Tuned(), "14074000\nUSB\n2400\nVFOA\n", ""},
      {"fm", Tuned(), "14074000\nUSB\n2400\n", ""},
      {"f m v", Tuned(), "14074000\nUSB\n2400\nVFOA\n", ""},
      {"ff", Tuned(), "14074000\n14074000\n", ""},
      {"F 7075000 M LSB 2400", Nothing(), "RPRT 0\nRPRT 0\n", "00 75 70 00 0a 0d / 00 00 00 00 0c 0d"},
      // Each get after a set answers what that set sent.
      {"F 7075000 f M LSB 2400 m", Nothing(), "RPRT 0\n7075000\nRPRT 0\nLSB\n2400\n",
       "00 75 70 00 0a 0d / 00 00 00 00 0c 0d"},
      {"S 1 VFOB f", Tuned(), "RPRT 0\n14074000\n", "00 00 00 01 01 0d"},
      {"fV VFOB v", Tuned(), "14074000\nRPRT 0\nVFOB\n", "00 00 00 01 05 0d"},
      // A value may follow its letter without a blank.
      {"F7074000", Nothing(), "RPRT 0\n", "00 74 70 00 0a 0d"},
      // A request's values are the words after it, as many as it takes.
      {"M LSB f", Tuned(), "RPRT -1\n", ""},
      {"F 7074000 7075000", Nothing(), "RPRT 0\nRPRT -4\n", "00 74 70 00 0a 0d"},
      {"F 7074000 VFOA", Nothing(), "RPRT 0\nRPRT -1\n", "00 74 70 00 0a 0d"},
      // An unknown name: the rest of the line is answered once.
      {"fzm", Tuned(), "14074000\nRPRT -4\n", ""},
      {"f \\set_level AF 0.5 m", Tuned(), "14074000\nRPRT -4\n", ""},
      // The long form, each prefix for the request after it alone.
      {"+fm", Tuned(), "get_freq:\nFrequency: 14074000\nRPRT 0\nUSB\n2400\n", ""},
      {"f;m", Tuned(), "14074000\nget_mode:;Mode: USB;Passband: 2400;RPRT 0\n", ""},
      {"\\get_freq \\get_mode", Tuned(), "14074000\nUSB\n2400\n", ""},
      {"\\get_freq\\get_mode", Tuned(), "RPRT -4\n", ""},
  });
}

TEST(RequestParser, DataModesGoOutAsTheRadiosModeAndAnswerTheirOwnName) {
  const struct {
    const char* mode;
    const char* block;   // the mode block's six bytes
    const char* answer;  // m afterwards
  } cases[] = {
      {"PKTUSB", "00 00 00 01 0c 0d", "PKTUSB\n2400\n"}, {"PKTLSB", "00 00 00 00 0c 0d", "PKTLSB\n2400\n"},
      {"PKTFM", "00 00 00 05 0c 0d", "PKTFM\n15000\n"},  {"PKTAM", "00 00 00 04 0c 0d", "PKTAM\n6000\n"},
      {"RTTY", "00 00 00 00 0c 0d", "RTTY\n2400\n"},     {"RTTYR", "00 00 00 01 0c 0d", "RTTYR\n2400\n"},
      {"CWR", "00 00 00 02 0c 0d", "CWR\n1000\n"},       {"pktusb", "00 00 00 01 0c 0d", "PKTUSB\n2400\n"},
      {"USB", "00 00 00 01 0c 0d", "USB\n2400\n"},       {"usb", "00 00 00 01 0c 0d", "USB\n2400\n"},
  };
  for (const auto& c : cases) {
    const LineResult result = AnswerLine(std::string("M ") + c.mode + " -1 m", Nothing());
    EXPECT_EQ(result.blocks, c.block) << c.mode;
    EXPECT_EQ(result.answer, std::string("RPRT 0\n") + c.answer) << c.mode;
  }
  EXPECT_EQ(AnswerLine("M CWR 500 m", Nothing()).answer, "RPRT 0\nCWR\n600\n");
  // The radio's mode sent since, from anywhere, answers by its own name.
  protocol::SentState state;
  protocol::RecordSent(state, protocol::ModeCommand(modes::kUsb), "PKTUSB");
  EXPECT_EQ(AnswerLine("m", state).answer, "PKTUSB\n2400\n");
  protocol::RecordSent(state, protocol::ModeCommand(modes::kUsb));
  EXPECT_EQ(AnswerLine("m", state).answer, "USB\n2400\n");
}

// The blocks of the VFO selects, in hex.
constexpr const char* kVfoA = "00 00 00 00 05 0d";
constexpr const char* kVfoB = "00 00 00 01 05 0d";

std::string Blocks(std::initializer_list<std::string> blocks) {
  std::string joined;
  for (const std::string& block : blocks) joined += (joined.empty() ? "" : " / ") + block;
  return joined;
}

// Split receives on A and transmits on B: the split frequency and mode go
// to B between two VFO selects (B, the block, A again), and what the clients
// set otherwise stays on A.
TEST(RequestParser, SplitFrequencyAndModeGoToVfoBAndBackToA) {
  const std::string freq21 = "50 72 10 02 0a 0d";  // 21.0725 MHz
  const std::string usb = "00 00 00 01 0c 0d";
  ExpectCases({
      {"I 21072500.000000", Nothing(), "RPRT 0\n", Blocks({kVfoB, freq21, kVfoA})},
      {"\\set_split_freq 21072500", Tuned(), "RPRT 0\n", Blocks({kVfoB, freq21, kVfoA})},
      {"X USB -1", Nothing(), "RPRT 0\n", Blocks({kVfoB, usb, kVfoA})},
      {"\\set_split_mode PKTUSB 2400", Nothing(), "RPRT 0\n", Blocks({kVfoB, usb, kVfoA})},
      // Answered from what went to B.
      {"I 21072500 X PKTUSB -1 i x f m", Tuned(), "RPRT 0\nRPRT 0\n21072500\nPKTUSB\n2400\n14074000\nUSB\n2400\n",
       Blocks({kVfoB, freq21, kVfoA, kVfoB, usb, kVfoA})},
      {"i x", Nothing(), "0\nNone\n0\n", ""},
      {"i x", BothTuned(), "21072500\nPKTUSB\n2400\n", ""},
      {"+i", BothTuned(), "get_split_freq:\nTX Frequency: 21072500\nRPRT 0\n", ""},
      {"+x", Nothing(), "get_split_mode:\nTX Mode: None\nTX Passband: 0\nRPRT 0\n", ""},
      {"+I 21072500", Nothing(), "set_split_freq: 21072500\nRPRT 0\n", Blocks({kVfoB, freq21, kVfoA})},
      // What will not do sends nothing, not even a VFO select.
      {"I 31000000", Tuned(), "RPRT -1\n", ""},
      {"I nan", Tuned(), "RPRT -1\n", ""},
      {"I", Tuned(), "RPRT -1\n", ""},
      {"X DSB 0", Tuned(), "RPRT -1\n", ""},
      {"X USB nan", Tuned(), "RPRT -1\n", ""},
      // The most used digital-mode program with its split setting on "Rig".
      {"S 1 VFOB f X USB -1 I 21072500.000000", Tuned(), "RPRT 0\n14074000\nRPRT 0\nRPRT 0\n",
       Blocks({"00 00 00 01 01 0d", kVfoB, usb, kVfoA, kVfoB, freq21, kVfoA})},
      // With split on, a frequency or mode goes to A, selected for it when B
      // was, and the radio is left on the VFO it was on.
      {"F 7074000", OnBWithSplit(), "RPRT 0\n", Blocks({kVfoA, "00 74 70 00 0a 0d", kVfoB})},
      {"M LSB 0", OnBWithSplit(), "RPRT 0\n", Blocks({kVfoA, "00 00 00 00 0c 0d", kVfoB})},
      // B selected already: the block alone.
      {"V VFOB I 21072500 v", Tuned(), "RPRT 0\nRPRT 0\nVFOB\n", Blocks({kVfoB, freq21})},
      {"S 1 VFOB F 7074000", Tuned(), "RPRT 0\nRPRT 0\n", Blocks({"00 00 00 01 01 0d", "00 74 70 00 0a 0d"})},
      // With split off, to the VFO selected.
      {"V VFOB F 7074000", Tuned(), "RPRT 0\nRPRT 0\n", Blocks({kVfoB, "00 74 70 00 0a 0d"})},
  });
}

// Each VFO answers what was sent to it: the one selected, or the one the
// request names.
TEST(RequestParser, EachVfoAnswersWhatWasSentToIt) {
  protocol::SentState onB = BothTuned();
  onB.vfo = 1;
  ExpectCases({
      // Nothing was sent to B.
      {"V VFOB f m v", Tuned(), "RPRT 0\n0\nNone\n0\nVFOB\n", kVfoB},
      {"f m", onB, "21072500\nPKTUSB\n2400\n", ""},
      {"f VFOB", BothTuned(), "21072500\n", ""},
      {"\\get_freq VFOB", BothTuned(), "21072500\n", ""},
      {"m VFOB", BothTuned(), "PKTUSB\n2400\n", ""},
      {"\\get_mode Sub", BothTuned(), "PKTUSB\n2400\n", ""},
      {"f VFOA m VFOA", onB, "14074000\nUSB\n2400\n", ""},
      {"f currVFO", onB, "21072500\n", ""},
      {"f Main", onB, "14074000\n", ""},
      {"+f VFOB", Tuned(), "get_freq: VFOB\nFrequency: 0\nRPRT 0\n", ""},
      {"f VFOB m", Tuned(), "0\nUSB\n2400\n", ""},
      // Not a VFO's name: a request of its own.
      {"f VFOC", Tuned(), "14074000\nRPRT -1\n", ""},
      // What goes out goes to the VFO selected when it does.
      {"V VFOB F 7075000 V VFOA f f VFOB", Tuned(), "RPRT 0\nRPRT 0\nRPRT 0\n14074000\n7075000\n",
       Blocks({kVfoB, "00 75 70 00 0a 0d", kVfoA})},
  });
}

TEST(RequestParser, ExtendedAnswersNameTheRequestAndEachValue) {
  ExpectCases({
      {"+f", Tuned(), "get_freq:\nFrequency: 14074000\nRPRT 0\n", ""},
      {"+\\get_freq", Tuned(), "get_freq:\nFrequency: 14074000\nRPRT 0\n", ""},
      {";m", Tuned(), "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n", ""},
      {"|m", Nothing(), "get_mode:|Mode: None|Passband: 0|RPRT 0\n", ""},
      {"+s", OnBWithSplit(), "get_split_vfo:\nSplit: 1\nTX VFO: VFOA\nRPRT 0\n", ""},
      {"+s", Nothing(), "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n", ""},
      {"+v", Nothing(), "get_vfo:\nVFO: VFOA\nRPRT 0\n", ""},
      {";\\get_lock_mode", Nothing(), "get_lock_mode:;Locked: 0;RPRT 0\n", ""},
      {"+\\get_powerstat", Nothing(), "get_powerstat:\nPower Status: 1\nRPRT 0\n", ""},
      // chk_vfo in the long form is its value alone.
      {"+\\chk_vfo", Nothing(), "ChkVFO: 0\n", ""},
      {";\\chk_vfo", Nothing(), "ChkVFO: 0\n", ""},
      {"+\\get_lock_mode", Nothing(), "get_lock_mode:\nLocked: 0\nRPRT 0\n", ""},
      {"+F 7074000", Nothing(), "set_freq: 7074000\nRPRT 0\n", "00 74 70 00 0a 0d"},
      {"|M CW 500", Nothing(), "set_mode: CW 500|RPRT 0\n", "00 00 00 03 0c 0d"},
      {";S 1 VFOB", Nothing(), "set_split_vfo: 1 VFOB;RPRT 0\n", "00 00 00 01 01 0d"},
      {"+F abc", Nothing(), "set_freq: abc\nRPRT -1\n", ""},
      {"+T 1", Nothing(), "set_ptt: 1\nRPRT -11\n", ""},
      {"+G UP", Nothing(), "vfo_op: UP\nRPRT 0\n", "00 00 00 00 07 0d"},
      {"+k", Nothing(), "RPRT -4\n", ""},
  });
}

TEST(RequestParser, ASetIsAnsweredWithHowItsBlockWent) {
  Answer plain = AnswerRequest(SplitRequests("F 7074000").at(0), Nothing());
  Answer extended = AnswerRequest(SplitRequests(";F 7074000").at(0), Nothing());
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
  const LineResult result = AnswerLine("\\dump_state", Tuned());
  EXPECT_EQ(result.answer, expected);
  EXPECT_EQ(result.blocks, "");
}

}  // namespace
}  // namespace ft757::net
