#pragma once
// A client's set that sent nothing, where the client program does not show
// why (a split that did not switch: the program would transmit on the wrong
// VFO without a word): a window in the colours of the port's message that
// names the client and the set, a beep, and the key prompt.

#include <string_view>

#include "cat/station.h"

namespace ft757 {

// `client` as the trace names it ("xmlrpc 127.0.0.1:50412"), `set` as the
// trace says it ("rig.set_split \"2\": split is 0 (off) or 1 (on), nothing
// sent"). Shows the window over whatever is open, waits for a key pressed
// after it is on the screen and closes it again.
void ShowRefusedSet(Station& station, std::string_view client, std::string_view set);

}  // namespace ft757
