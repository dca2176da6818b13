/*
 * Alternates waiting with sending queued blocks, and asks for an ending before each block, so an
 * ending leaves the rest unsent.
 */
#include "frame/serve_without_screen.h"

namespace ft757 {

int ServeWithoutScreen(NetworkPort& network, const std::function<void()>& wait,
                       const std::function<int()>& takeEnding) {
  for (;;) {
    wait();
    int ending = 0;
    do {
      ending = takeEnding();
    } while (ending == 0 && network.SendNext());
    if (ending != 0) return ending;
  }
}

}  // namespace ft757
