// Any bytes as the typed line: the reader must never crash, and whatever it
// accepts must make a well-formed command in range. The same bytes as a word
// given with --send: a frequency it takes must be the very command the
// dialog makes of the same line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/command_words.h"
#include "protocol/frequency.h"
#include "fuzz_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto entry = ft757::protocol::ReadFrequencyEntry(line);
  if (entry) {
    ft757::fuzz::CheckFrequencyCommand(entry->command);
    if (entry->text.size() < 2 || entry->text.size() > 7 || entry->text[0] != ' ') {
      std::fprintf(stderr, "frequency text '%s' has the wrong shape\n", entry->text.c_str());
      std::abort();
    }
  }
  const ft757::protocol::WordCommand word = ft757::protocol::ReadCommandWord(line);
  if (word.Ok() && word.command.opcode == ft757::protocol::opcodes::kSetFrequency) {
    if (!entry || ft757::protocol::CommandBytes(entry->command) != ft757::protocol::CommandBytes(word.command)) {
      std::fprintf(stderr, "the word '%.*s' sends other bytes than the dialog\n", static_cast<int>(size),
                   reinterpret_cast<const char*>(data));
      std::abort();
    }
  }
  return 0;
}
