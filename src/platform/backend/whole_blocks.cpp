/*
 * Sends one block through the caller's `write`, after the unsent tail of an earlier one. `owed`
 * carries that tail between calls, so the same vector must be passed each time.
 */
#include "platform/backend/whole_blocks.h"

#include <cstddef>

namespace ft757::platform::backend {

SerialWriteResult WriteWholeBlocks(std::vector<std::uint8_t>& owed, std::span<const std::uint8_t> bytes,
                                   const std::function<SerialWriteResult(std::span<const std::uint8_t>)>& write) {
  std::size_t restBefore = 0;
  if (!owed.empty()) {
    const SerialWriteResult rest = write(owed);
    // Even a failed write shortens the debt by what went out.
    owed.erase(owed.begin(), owed.begin() + static_cast<std::ptrdiff_t>(rest.sent));
    if (!rest.Ok()) return {rest.error, rest.reason, 0};
    restBefore = rest.sent;
  }
  SerialWriteResult result = write(bytes);
  result.restBefore = restBefore;
  // With 5 bytes and 2 sent, the last 3 become owed; with none sent, nothing does.
  if (!result.Ok() && result.sent > 0) {
    owed.assign(bytes.begin() + static_cast<std::ptrdiff_t>(result.sent), bytes.end());
  }
  return result;
}

}  // namespace ft757::platform::backend
