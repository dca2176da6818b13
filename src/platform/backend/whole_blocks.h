#pragma once
// The rest of a block cut at its deadline is owed to the radio, which takes
// whatever comes next as that block's last bytes: it goes out first, ahead
// of the next block, so that only whole blocks reach the radio.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/serial_line.h"

namespace ft757::platform::backend {

// Writes what is `owed` and then `bytes` through `write`; a failure leaves
// in `owed` what the radio still waits for. The result is the block's, with
// `restBefore` the owed bytes that went out ahead of it; when the owed rest
// could not go, nothing of the block was tried.
SerialWriteResult WriteWholeBlocks(std::vector<std::uint8_t>& owed, std::span<const std::uint8_t> bytes,
                                   const std::function<SerialWriteResult(std::span<const std::uint8_t>)>& write);

}  // namespace ft757::platform::backend
