#include "sim/stream_decoder.h"

#include <algorithm>

#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"
#include "protocol/command_text.h"

namespace ft757::sim {
namespace {

constexpr std::size_t kBlock = protocol::kCommandBytes;
constexpr std::size_t kShownSkipped = 16;
constexpr int kBytesColumn = 3 * protocol::kCommandBytes - 1;
constexpr int kKeywordColumn = 11;

DecodedLine FaultLine(StreamDecoder& decoder, std::string_view bytes, const std::string& detail) {
  ++decoder.faults;
  return {FormatLine(bytes, "FAULT", detail), true, {}};
}

std::string DroppedText(const std::vector<std::uint8_t>& shown, int count, const char* where) {
  std::string text = "block not followed by 0x0D: " + std::to_string(count) + (count == 1 ? " byte" : " bytes") +
                     " dropped" + where + ": " + ByteList(shown);
  if (static_cast<std::size_t>(count) > shown.size()) text += " ...";
  return text;
}

void DecodeBlock(StreamDecoder& decoder, std::span<const std::uint8_t> block, std::vector<DecodedLine>& out) {
  // Framed on the line end, so always a block.
  const protocol::CatCommand command = protocol::ReadBlock(block).value();
  const std::string bytes = ByteList(block);
  const protocol::BlockMeaning meaning = protocol::DecodeCommand(command);
  if (!meaning.command) {
    out.push_back(FaultLine(decoder, bytes, meaning.fault));
    return;
  }
  ++decoder.commands;
  const std::string detail = ApplyCommand(decoder.radio, *meaning.command);
  out.push_back({FormatLine(bytes, protocol::CommandKeyword(meaning.command->kind), detail), false,
                 DescribeState(decoder.radio)});
}

void StartSkipping(StreamDecoder& decoder) {
  decoder.skipping = true;
  decoder.skipped = {};
}

void Skip(StreamDecoder& decoder, std::uint8_t byte) {
  SkippedBytes& skipped = decoder.skipped;
  ++skipped.count;
  if (skipped.shown.size() < kShownSkipped) skipped.shown.push_back(byte);
  skipped.tail.push_back(byte);
  if (skipped.tail.size() > kBlock - 1) skipped.tail.erase(skipped.tail.begin());
}

// The six bytes ending at this 0x0D are taken as the next block; what came
// before them is dropped.
void EndSkipping(StreamDecoder& decoder, std::vector<DecodedLine>& out) {
  SkippedBytes& skipped = decoder.skipped;
  const int dropped = skipped.count - static_cast<int>(skipped.tail.size());
  std::vector<std::uint8_t> shown = skipped.shown;
  if (shown.size() > static_cast<std::size_t>(dropped)) shown.resize(static_cast<std::size_t>(dropped));
  out.push_back(FaultLine(decoder, "", DroppedText(shown, dropped, "")));
  std::vector<std::uint8_t> block = skipped.tail;
  block.push_back(protocol::kLineEnd);
  decoder.skipping = false;
  DecodeBlock(decoder, block, out);
}

// The sixth byte of a block is not 0x0D: the framing has slipped, and it is
// locked again on the nearest block end we can trust, so that one lost or
// one stray byte costs one fault and the commands around it still decode.
// - A 0x0D among bytes 1-5 means bytes were lost: the last such 0x0D ends the
//   short block (the last, because the stepping-rule opcode is 0x0D too), and
//   the bytes after it begin the next block.
// - No 0x0D there means bytes were added: the next 0x0D in the stream ends
//   the next block, and the bytes before that block are dropped.
void Slipped(StreamDecoder& decoder, std::vector<DecodedLine>& out) {
  std::vector<std::uint8_t>& pending = decoder.pending;
  const auto lastEnd = std::find(pending.rbegin() + 1, pending.rend(), protocol::kLineEnd);
  if (lastEnd == pending.rend()) {
    StartSkipping(decoder);
    for (std::uint8_t byte : pending) Skip(decoder, byte);
    pending.clear();
    return;
  }
  const auto shortEnd = lastEnd.base();  // just after that 0x0D
  const std::vector<std::uint8_t> dropped(pending.begin(), shortEnd);
  out.push_back(FaultLine(decoder, "", DroppedText(dropped, static_cast<int>(dropped.size()), "")));
  pending.erase(pending.begin(), shortEnd);
}

}  // namespace

std::vector<DecodedLine> FeedBytes(StreamDecoder& decoder, std::span<const std::uint8_t> bytes) {
  std::vector<DecodedLine> out;
  for (std::uint8_t byte : bytes) {
    if (decoder.skipping) {
      if (byte == protocol::kLineEnd) {
        EndSkipping(decoder, out);
      } else {
        Skip(decoder, byte);
      }
      continue;
    }
    // Framed by count: 0x0D is a line end only in the sixth place.
    decoder.pending.push_back(byte);
    if (decoder.pending.size() < kBlock) continue;
    if (decoder.pending.back() == protocol::kLineEnd) {
      DecodeBlock(decoder, decoder.pending, out);
      decoder.pending.clear();
    } else {
      Slipped(decoder, out);
    }
  }
  return out;
}

std::vector<DecodedLine> FinishStream(StreamDecoder& decoder) {
  std::vector<DecodedLine> out;
  if (decoder.skipping) {
    const SkippedBytes& skipped = decoder.skipped;
    out.push_back(FaultLine(decoder, "", DroppedText(skipped.shown, skipped.count, " at the end")));
    decoder.skipping = false;
  } else if (!decoder.pending.empty()) {
    const int count = static_cast<int>(decoder.pending.size());
    out.push_back(FaultLine(decoder, "",
                            std::to_string(count) + (count == 1 ? " byte" : " bytes") +
                                " left over at the end: " + ByteList(decoder.pending)));
    decoder.pending.clear();
  }
  return out;
}

std::string SummaryText(const StreamDecoder& decoder) {
  auto counted = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  return counted(decoder.commands, "command", "commands") + ", " + counted(decoder.faults, "fault", "faults");
}

std::string FormatLine(std::string_view bytes, std::string_view keyword, std::string_view detail) {
  std::string line(bytes);
  line.resize(std::max(line.size(), static_cast<std::size_t>(kBytesColumn)), ' ');
  line += "  ";
  line += keyword;
  line.resize(std::max(line.size(), static_cast<std::size_t>(kBytesColumn + 2 + kKeywordColumn)), ' ');
  line += detail;
  return line;
}

std::string ByteList(std::span<const std::uint8_t> bytes) { return protocol::HexBytes(bytes, true); }

}  // namespace ft757::sim
