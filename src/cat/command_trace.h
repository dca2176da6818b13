#pragma once
// The trace: one line in a file for every command block the program sends or
// fails to send, in the screen program and for commands from the command
// line alike, so that what went to the radio can be read afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/append_file.h"
#include "platform/clock.h"
#include "platform/serial_line.h"

namespace ft757::cat {

// "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 50 42 01 0a 0d  FREQ 14.25000 MHz";
// a block that did not go out ends in "  not sent: " and the reason, one that
// went out in part in "  not sent whole, 3 of 6 bytes went out: " and the
// reason. Control characters from outside are shown as escapes. A block with
// a source (the screen program's: "keys", or a network client's address and
// port) names it after the device: "/dev/ttyUSB0  127.0.0.1:50412  00 ...".
// A block that went out after the rest of one cut before it says so: "  after
// the last 4 bytes of the block cut before it". `words`, when given, are the
// block's meaning in words, decoded already.
std::string TraceLine(const platform::LocalTime& time, std::string_view device, std::span<const std::uint8_t> block,
                      const platform::SerialWriteResult& result, std::string_view source = {},
                      std::optional<std::string_view> words = std::nullopt);

class CommandTrace {
 public:
  // Opens `path` through `open`; null, with the operator's message in
  // `error`, when it cannot be opened.
  static std::unique_ptr<CommandTrace> Open(const std::string& path, const platform::AppendFileOpener& open,
                                            platform::Clock& clock, std::string& error);
  CommandTrace(std::unique_ptr<platform::AppendFile> file, std::string path, platform::Clock& clock)
      : file_(std::move(file)), path_(std::move(path)), clock_(clock) {}

  // Writes the line at once, so that it is there whatever ends the program.
  void Record(std::string_view device, std::span<const std::uint8_t> block, const platform::SerialWriteResult& result,
              std::string_view source = {}, std::optional<std::string_view> words = std::nullopt);
  // A line for a request that sent nothing, in place of the bytes: "... /dev/ttyUSB0
  // xmlrpc 127.0.0.1:50412  rig.set_mode \"ERROR\": no such mode on this radio, nothing sent".
  void Note(std::string_view device, std::string_view source, std::string_view text);
  // Whether a line could not be written.
  bool Failed() const { return failed_; }
  const std::string& Path() const { return path_; }

 private:
  std::unique_ptr<platform::AppendFile> file_;
  std::string path_;
  platform::Clock& clock_;
  bool failed_ = false;
};

}  // namespace ft757::cat
