#pragma once
// The byte stream from the line, framed into six-byte command blocks and
// turned into one plain line per command or fault, while the radio model
// follows the commands.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/radio_model.h"

namespace ft757::sim {

struct DecodedLine {
  std::string text;  // "00 50 42 01 0A 0D  FREQ       14.25000 MHz", no timestamp
  bool fault = false;
  std::string state;  // after a command: the model's state it left
};

// Bytes dropped after a block that did not end in 0x0D, while looking for the
// next block end. Only the first few are kept to be shown.
struct SkippedBytes {
  std::vector<std::uint8_t> shown;
  int count = 0;
  std::vector<std::uint8_t> tail;  // the last five, the start of the block ending at the next 0x0D
};

struct StreamDecoder {
  std::vector<std::uint8_t> pending;  // the block being framed, fewer than six bytes
  bool skipping = false;
  SkippedBytes skipped;
  RadioState radio;
  int commands = 0;
  int faults = 0;
};

std::vector<DecodedLine> FeedBytes(StreamDecoder& decoder, std::span<const std::uint8_t> bytes);

// The end of the stream (the writer closed the line): reports the bytes of an
// unfinished block and starts the framing afresh. The radio model stays.
std::vector<DecodedLine> FinishStream(StreamDecoder& decoder);

// "12 commands, 1 fault"
std::string SummaryText(const StreamDecoder& decoder);

// One line of the decoded log: the block's bytes (blank when the line is not
// about one block), a keyword, the detail.
std::string FormatLine(std::string_view bytes, std::string_view keyword, std::string_view detail);

// "00 50 42"
std::string ByteList(std::span<const std::uint8_t> bytes);

}  // namespace ft757::sim
