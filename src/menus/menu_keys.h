#pragma once
// The keys both selectors wait for, and the one way they wait.

#include "platform/machine.h"

namespace ft757::menus {

// Waits until a key is queued, then takes it.
inline platform::Key NextMenuKey(platform::Machine& machine) {
  machine.wait.ForKey();
  return machine.keyboard.ReadKey();
}

// An ordinary key's character can equal a scan code ('K' is 75), so scan
// codes count only for extended keys.
inline bool IsExtended(platform::Key key, std::uint8_t scanCode) { return key.Extended() && key.scanCode == scanCode; }

}  // namespace ft757::menus
