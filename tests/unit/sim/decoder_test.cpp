#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "sim/stream_decoder.h"

namespace ft757::sim {
namespace {

using Stream = std::vector<std::uint8_t>;

// "00 50 42 01 0A 0D" as bytes.
Stream Bytes(const std::string& hex) {
  Stream bytes;
  std::istringstream in(hex);
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

// Every line the decoder gives for the stream, its end included. Fed whole,
// or one byte at a time as a slow line might hand it over.
std::vector<std::string> Decode(const Stream& stream, bool byteByByte, int* faults = nullptr) {
  StreamDecoder decoder;
  std::vector<DecodedLine> lines;
  auto take = [&](const std::vector<DecodedLine>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
  if (byteByByte) {
    for (std::uint8_t byte : stream) take(FeedBytes(decoder, std::span(&byte, 1)));
  } else {
    take(FeedBytes(decoder, stream));
  }
  take(FinishStream(decoder));
  std::vector<std::string> texts;
  int faultLines = 0;
  for (const DecodedLine& line : lines) {
    texts.push_back(line.text);
    faultLines += line.fault ? 1 : 0;
    EXPECT_EQ(line.fault, line.text.find("FAULT") != std::string::npos) << line.text;
  }
  EXPECT_EQ(decoder.faults, faultLines);
  if (faults) *faults = decoder.faults;
  return texts;
}

struct StreamCase {
  const char* stream;
  std::vector<std::string> lines;
};

void CheckStreams(const std::vector<StreamCase>& cases) {
  for (const StreamCase& c : cases) {
    EXPECT_EQ(Decode(Bytes(c.stream), false), c.lines) << c.stream;
    EXPECT_EQ(Decode(Bytes(c.stream), true), c.lines) << c.stream << " (byte by byte)";
  }
}

TEST(StreamDecoder, DecodesEveryCommandTheProgramSends) {
  CheckStreams({
      {"00 50 42 01 0A 0D", {"00 50 42 01 0A 0D  FREQ       14.25000 MHz"}},
      {"00 00 00 00 0C 0D", {"00 00 00 00 0C 0D  MODE       LSB"}},
      {"00 00 00 01 0C 0D", {"00 00 00 01 0C 0D  MODE       USB"}},
      {"00 00 00 02 0C 0D", {"00 00 00 02 0C 0D  MODE       CW-W"}},
      {"00 00 00 03 0C 0D", {"00 00 00 03 0C 0D  MODE       CW-N"}},
      {"00 00 00 04 0C 0D", {"00 00 00 04 0C 0D  MODE       AM"}},
      {"00 00 00 05 0C 0D", {"00 00 00 05 0C 0D  MODE       FM"}},
      {"00 00 00 00 05 0D", {"00 00 00 00 05 0D  VFO        A"}},
      {"00 00 00 01 05 0D", {"00 00 00 01 05 0D  VFO        B"}},
      {"00 00 00 01 01 0D", {"00 00 00 01 01 0D  SPLIT      on"}},
      {"00 00 00 00 01 0D", {"00 00 00 00 01 0D  SPLIT      off"}},
      {"00 00 00 01 0D 0D", {"00 00 00 01 0D 0D  STEP-RULE  Amateurband"}},
      {"00 00 00 00 0D 0D", {"00 00 00 00 0D 0D  STEP-RULE  Gesamt"}},
      // A fresh model knows no frequency to step from.
      {"00 00 00 00 07 0D", {"00 00 00 00 07 0D  UP         -> ? (no frequency known)"}},
      {"00 00 00 00 08 0D", {"00 00 00 00 08 0D  DOWN       -> ? (no frequency known)"}},
  });
}

TEST(StreamDecoder, TurnsTheBcdDigitsBackIntoMegahertz) {
  CheckStreams({
      {"00 50 70 00 0A 0D", {"00 50 70 00 0A 0D  FREQ       7.05000 MHz"}},
      {"00 50 01 00 0A 0D", {"00 50 01 00 0A 0D  FREQ       0.15000 MHz"}},
      {"00 51 01 00 0A 0D", {"00 51 01 00 0A 0D  FREQ       0.15100 MHz"}},
      {"90 99 99 02 0A 0D", {"90 99 99 02 0A 0D  FREQ       29.99990 MHz"}},
      {"50 50 42 01 0A 0D", {"50 50 42 01 0A 0D  FREQ       14.25050 MHz"}},
      // The program sends 0 in the 10 Hz digit, but the digit is decoded.
      {"05 50 42 01 0A 0D", {"05 50 42 01 0A 0D  FREQ       14.25005 MHz"}},
      {"99 99 99 02 0A 0D", {"99 99 99 02 0A 0D  FREQ       29.99999 MHz"}},
      // The top of the range, which the entries 29.99995-29.99998 round up to.
      {"00 00 00 03 0A 0D", {"00 00 00 03 0A 0D  FREQ       30.00000 MHz"}},
  });
}

TEST(StreamDecoder, ReportsWhatTheRadioCouldNotTake) {
  CheckStreams({
      {"00 00 00 00 42 0D", {"00 00 00 00 42 0D  FAULT      unknown opcode 0x42"}},
      {"00 00 00 00 00 0D", {"00 00 00 00 00 0D  FAULT      unknown opcode 0x00"}},
      // Parameter bytes of the frequency that are not two decimal digits.
      {"0A 50 42 01 0A 0D", {"0A 50 42 01 0A 0D  FAULT      set frequency: byte 1 is 0x0A, not two decimal digits"}},
      {"00 5A 42 01 0A 0D", {"00 5A 42 01 0A 0D  FAULT      set frequency: byte 2 is 0x5A, not two decimal digits"}},
      {"00 50 A2 01 0A 0D", {"00 50 A2 01 0A 0D  FAULT      set frequency: byte 3 is 0xA2, not two decimal digits"}},
      {"00 50 42 FF 0A 0D", {"00 50 42 FF 0A 0D  FAULT      set frequency: byte 4 is 0xFF, not two decimal digits"}},
      // Frequencies outside the tuning range.
      {"01 00 00 03 0A 0D", {"01 00 00 03 0A 0D  FAULT      set frequency: 30.00001 MHz is outside 0.15000-30.00000 MHz"}},
      {"00 00 01 00 0A 0D", {"00 00 01 00 0A 0D  FAULT      set frequency: 0.10000 MHz is outside 0.15000-30.00000 MHz"}},
      {"99 49 01 00 0A 0D", {"99 49 01 00 0A 0D  FAULT      set frequency: 0.14999 MHz is outside 0.15000-30.00000 MHz"}},
      {"00 00 00 10 0A 0D", {"00 00 00 10 0A 0D  FAULT      set frequency: 100.00000 MHz is outside 0.15000-30.00000 MHz"}},
      // The one-value commands: bytes 1-3 zero, byte 4 a value of the command.
      {"00 00 00 06 0C 0D", {"00 00 00 06 0C 0D  FAULT      set mode: byte 4 is 0x06, not a mode code"}},
      {"01 00 00 01 0C 0D", {"01 00 00 01 0C 0D  FAULT      set mode: bytes 1-3 are 01 00 00, not 00 00 00"}},
      {"00 00 00 02 05 0D", {"00 00 00 02 05 0D  FAULT      select VFO: byte 4 is 0x02, not a VFO (0 A, 1 B)"}},
      {"00 00 00 02 01 0D", {"00 00 00 02 01 0D  FAULT      split: byte 4 is 0x02, not off or on (0 or 1)"}},
      {"00 00 00 0D 0D 0D", {"00 00 00 0D 0D 0D  FAULT      stepping rule: byte 4 is 0x0D, not a rule (0 or 1)"}},
      {"00 00 00 01 07 0D", {"00 00 00 01 07 0D  FAULT      step up: byte 4 is 0x01, not 0"}},
      {"00 00 0D 00 08 0D", {"00 00 0D 00 08 0D  FAULT      step down: bytes 1-3 are 00 00 0D, not 00 00 00"}},
      // Bytes left over at the end: an unfinished block, even one that ends
      // in 0x0D, since the framing counts.
      {"00 50 42", {"                   FAULT      3 bytes left over at the end: 00 50 42"}},
      {"00 00 00 01 0D", {"                   FAULT      5 bytes left over at the end: 00 00 00 01 0D"}},
      {"00 00 00 01 0C 0D 0D",
       {"00 00 00 01 0C 0D  MODE       USB", "                   FAULT      1 byte left over at the end: 0D"}},
  });
}

TEST(StreamDecoder, ABlockWithoutLineEndCostsOneFaultAndTheFramingLocksAgain) {
  CheckStreams({
      // A byte lost: the short block ends at its 0x0D, the next one decodes.
      {"00 00 01 0C 0D  00 00 00 01 05 0D",
       {"                   FAULT      block not followed by 0x0D: 5 bytes dropped: 00 00 01 0C 0D",
        "00 00 00 01 05 0D  VFO        B"}},
      // The line end lost after the stepping rule, whose opcode is 0x0D too.
      {"00 00 00 01 0D  00 00 00 00 07 0D",
       {"                   FAULT      block not followed by 0x0D: 5 bytes dropped: 00 00 00 01 0D",
        "00 00 00 00 07 0D  UP         -> ? (no frequency known)"}},
      // A byte lost from a stepping-rule block: the later of its two 0x0D ends it.
      {"00 00 01 0D 0D  00 00 00 00 01 0D",
       {"                   FAULT      block not followed by 0x0D: 5 bytes dropped: 00 00 01 0D 0D",
        "00 00 00 00 01 0D  SPLIT      off"}},
      // A stray byte: the block ending at the next 0x0D decodes.
      {"AA 00 50 42 01 0A 0D  00 00 00 01 0C 0D",
       {"                   FAULT      block not followed by 0x0D: 1 byte dropped: AA",
        "00 50 42 01 0A 0D  FREQ       14.25000 MHz", "00 00 00 01 0C 0D  MODE       USB"}},
      // A long run without 0x0D is shown by its start.
      {"55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55  00 00 00 00 0C 0D",
       {"                   FAULT      block not followed by 0x0D: 20 bytes dropped: "
        "55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 ...",
        "00 00 00 00 0C 0D  MODE       LSB"}},
      // The stream ends while looking for a line end.
      {"00 00 00 01 0C 0D  AA BB CC DD EE FF 11",
       {"00 00 00 01 0C 0D  MODE       USB",
        "                   FAULT      block not followed by 0x0D: 7 bytes dropped at the end: AA BB CC DD EE FF 11"}},
  });
}

TEST(StreamDecoder, AFaultyBlockLeavesTheModelAsItWas) {
  CheckStreams({
      {"00 50 42 01 0A 0D  00 00 00 00 0D 0D  10 00 00 03 0A 0D  00 00 00 07 0C 0D  00 00 00 00 07 0D",
       {"00 50 42 01 0A 0D  FREQ       14.25000 MHz", "00 00 00 00 0D 0D  STEP-RULE  Gesamt",
        "10 00 00 03 0A 0D  FAULT      set frequency: 30.00010 MHz is outside 0.15000-30.00000 MHz",
        "00 00 00 07 0C 0D  FAULT      set mode: byte 4 is 0x07, not a mode code",
        "00 00 00 00 07 0D  UP         -> 14.75000 MHz"}},
  });
}

TEST(StreamDecoder, CountsCommandsAndFaultsAndStartsAfreshAfterTheEnd) {
  StreamDecoder decoder;
  const Stream first = Bytes("00 50 42 01 0A 0D  00 00 00 00 42 0D  00 50");
  FeedBytes(decoder, first);
  EXPECT_EQ(FinishStream(decoder).size(), 1u);
  // The next writer's blocks frame from their own first byte; the model stays.
  const std::vector<DecodedLine> next = FeedBytes(decoder, Bytes("00 00 00 01 0C 0D"));
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].text, "00 00 00 01 0C 0D  MODE       USB");
  EXPECT_EQ(next[0].state, "on A: 14.25000 MHz USB; B: ? MHz ?; split ?; steps ?");
  EXPECT_TRUE(FinishStream(decoder).empty());
  EXPECT_EQ(SummaryText(decoder), "2 commands, 2 faults");
  EXPECT_EQ(SummaryText(StreamDecoder{}), "0 commands, 0 faults");
}

}  // namespace
}  // namespace ft757::sim
