// Any bytes as the typed line: the reader must never crash, and whatever it
// accepts must make a well-formed command in range.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cat/frequency.h"
#include "fuzz_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto entry = ft757::ReadFrequencyEntry(line);
  if (entry) {
    ft757::fuzz::CheckFrequencyCommand(entry->command);
    if (entry->text.size() < 2 || entry->text.size() > 7 || entry->text[0] != ' ') {
      std::fprintf(stderr, "frequency text '%s' has the wrong shape\n", entry->text.c_str());
      std::abort();
    }
  }
  return 0;
}
