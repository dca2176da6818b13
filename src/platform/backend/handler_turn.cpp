#include "platform/backend/handler_turn.h"

#include <chrono>

namespace ft757::platform::backend {

void HandlerTurn::Run(int timeoutMs) {
  // A run that found no work left has stopped the context.
  if (io_.stopped()) io_.restart();
  if (timeoutMs >= 0) {
    limitArmed_ = true;
    limit_.expires_after(std::chrono::milliseconds(timeoutMs));
    limit_.async_wait([this](const asio::error_code&) { limitArmed_ = false; });
  }
  io_.run_one();
  if (limitArmed_) {
    // Ended before its time: the limit's own handler runs now, not later.
    limit_.cancel();
    while (limitArmed_) io_.run_one();
  }
}

}  // namespace ft757::platform::backend
