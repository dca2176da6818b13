// Any sequence of keys, extended ones included, through the frequency dialog
// as the user would type them: the line editor, its echo in the dialog, the
// reader and the command. Input bytes are keys; a 0 byte makes the next byte
// the scan code of an extended key.

#include <cstddef>
#include <cstdint>
#include <span>

#include "cat/radio_functions.h"
#include "doubles/test_machine.h"
#include "fuzz_properties.h"
#include "screen_program/screen_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ft757::testing::TestMachine m;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      m.keyboard.Push(ft757::platform::ExtendedKey(data[++i]));
    } else {
      m.keyboard.Push(ft757::platform::CharKey(data[i]));
    }
  }
  ft757::cat::Station station(m.machine);
  ft757::screen_program::StartUp(station);
  const int level = station.video.stack.level;
  try {
    // The dialog ends only with a valid entry; keep going until the keys run out.
    for (;;) {
      ft757::cat::EnterFrequency(station);
      if (station.video.stack.level != level) std::abort();
    }
  } catch (const ft757::testing::ScriptExhausted&) {
  }
  const auto& bytes = m.serial.bytes;
  if (bytes.size() % ft757::protocol::kCommandBytes != 0) std::abort();
  for (std::size_t i = 0; i < bytes.size(); i += ft757::protocol::kCommandBytes) {
    const auto block = ft757::protocol::ReadBlock(std::span(bytes).subspan(i, ft757::protocol::kCommandBytes));
    if (!block) std::abort();
    ft757::fuzz::CheckFrequencyCommand(*block);
  }
  // The keys ran out inside a dialog: whatever was typed, its echo never
  // reached the window's right edge.
  if (station.video.stack.level == level + 1) {
    for (int row = 9; row <= 16; ++row) {
      if (ft757::testing::CharAt(m.page, row, 75) != 0xBA) std::abort();
    }
  }
  return 0;
}
