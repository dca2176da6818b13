#include "sim/simulated_radio.h"

#include <cstdio>

#include "sim/radio_model.h"

namespace ft757::sim {
namespace {

// "09:05:07.042  ", as ft757sim stamps its lines.
std::string Stamp(const platform::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d  ", t.hour, t.minute, t.second, t.millisecond);
  return text;
}

}  // namespace

void SimulatedRadio::Receive(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) received_ = true;
  const std::string stamp = Stamp(clock_.Now());
  for (const DecodedLine& line : FeedBytes(decoder_, bytes)) lines_.Add(stamp + line.text);
}

std::string SimulatedRadio::Report() {
  const std::string stamp = Stamp(clock_.Now());
  // A block cut short at the end is told as well; the copy leaves ours as it is.
  StreamDecoder decoder = decoder_;
  BoundedLines kept = lines_;
  for (const DecodedLine& line : FinishStream(decoder)) kept.Add(stamp + line.text);
  std::string text = "What the simulated radio received:\n";
  if (kept.Empty()) text += "(nothing)\n";
  for (const std::string& line : kept.Lines()) text += line + "\n";
  text += stamp + FormatLine("", "STATE", DescribeState(decoder.radio)) + "\n";
  text += stamp + FormatLine("", "END", SummaryText(decoder)) + "\n";
  return text;
}

platform::SerialWriteResult SimulatedLine::Write(std::span<const std::uint8_t> bytes) {
  radio_.Receive(bytes);
  return {0, {}, bytes.size()};
}

}  // namespace ft757::sim
