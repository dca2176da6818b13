/*
 * Turns each command block or note into one line of text and appends it to a file. Record hands
 * its arguments to TraceLine, which builds the line from left to right: time, device, source,
 * bytes, meaning and, last, what became of the write. Note lays out its own shorter line with the
 * same time format. Both raise the same flag when an append fails, and nothing here lowers it
 * again, so one lost line marks the whole trace.
 */
#include "cat/command_trace.h"

#include <cstdio>
#include <optional>

#include "platform/escaped_text.h"
#include "protocol/command_text.h"

namespace ft757::cat {
namespace {

std::string TimeText(const platform::LocalTime& t) {
  // The usual form takes 23 characters and the final zero; an odd value that needs more room is
  // cut by snprintf, not written past the end.
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

// A block that cannot be read still gets its line: the bytes stand in front and this phrase takes
// the place of the meaning.
std::string Words(std::span<const std::uint8_t> block) {
  const std::optional<protocol::CatCommand> command = protocol::ReadBlock(block);
  return command ? protocol::BlockWords(*command) : "not a command block";
}

}  // namespace

std::string TraceLine(const platform::LocalTime& time, std::string_view device, std::span<const std::uint8_t> block,
                      const platform::SerialWriteResult& result, std::string_view source,
                      std::optional<std::string_view> words) {
  std::string line = TimeText(time) + "  " + platform::EscapeControls(device);
  if (!source.empty()) line += "  " + platform::EscapeControls(source);
  // Only absent `words` lead to decoding here; a text that is given but empty is used as it is.
  line += "  " + protocol::HexBytes(block) + "  " + (words ? std::string(*words) : Words(block));
  if (result.restBefore > 0) {
    line += "  after the last " + std::to_string(result.restBefore) + " bytes of the block cut before it";
  }
  if (!result.Ok()) {
    if (result.sent > 0) {
      line += "  not sent whole, " + std::to_string(result.sent) + " of " + std::to_string(block.size()) +
              " bytes went out: ";
    } else {
      line += "  not sent: ";
    }
    // Without a reason text the error number stands in, so the line does not end at the colon.
    line += platform::EscapeControls(result.reason.empty() ? "error " + std::to_string(result.error) : result.reason);
  }
  return line;
}

std::unique_ptr<CommandTrace> CommandTrace::Open(const std::string& path, const platform::AppendFileOpener& open,
                                                 platform::Clock& clock, std::string& error) {
  std::string reason;
  std::unique_ptr<platform::AppendFile> file = open(path, reason);
  if (!file) {
    error = "cannot open the trace file " + platform::EscapeControls(path) + ": " + reason;
    return nullptr;
  }
  // The clock is held by reference and has to outlive the trace; the file is owned by it.
  return std::make_unique<CommandTrace>(std::move(file), path, clock);
}

void CommandTrace::Record(std::string_view device, std::span<const std::uint8_t> block,
                          const platform::SerialWriteResult& result, std::string_view source,
                          std::optional<std::string_view> words) {
  if (!file_->AppendLine(TraceLine(clock_.Now(), device, block, result, source, words))) failed_ = true;
}

void CommandTrace::Note(std::string_view device, std::string_view source, std::string_view text) {
  const std::string line = TimeText(clock_.Now()) + "  " + platform::EscapeControls(device) + "  " +
                           platform::EscapeControls(source) + "  " + platform::EscapeControls(text);
  if (!file_->AppendLine(line)) failed_ = true;
}

}  // namespace ft757::cat
