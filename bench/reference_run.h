#pragma once
// The program's own code run in-process on the same keys, on a page that
// nothing but the program writes: it tells, for each key, how many cells of
// the page changed between the frames the terminal is shown (the terminal's
// side of the benchmark only sees bytes) and what went out on the serial
// line, so the two runs can be checked against each other.

#include <cstdint>
#include <vector>

#include "platform/keyboard.h"

namespace ft757::bench {

struct ReferenceKey {
  int changedCells = 0;  // summed over every frame shown while the key was handled
  int frames = 0;        // frames shown that changed a cell
  int cursorChanges = 0;  // times the cursor was shown or hidden
  int beeps = 0;
  std::vector<std::uint8_t> serialBytes;
};

struct ReferenceRun {
  int firstFrameCells = 0;    // cells the start-up frame sets
  std::vector<ReferenceKey> keys;  // one per key, in order
  bool ended = false;              // the program returned after the last key
};

ReferenceRun RunReference(const std::vector<platform::Key>& keys);

}  // namespace ft757::bench
