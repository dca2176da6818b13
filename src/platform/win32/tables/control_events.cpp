/*
 * Two lookups by console control event number. The events that give the hang-up status are the
 * same three that end the process on return, so the two lists must change together.
 */
#include "platform/win32/tables/control_events.h"

#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32 {

int ExitStatusOfControlEvent(std::uint32_t event) {
  switch (event) {
    case win::kCtrlCEvent:
    case win::kCtrlBreakEvent:
      return kEndedByInterrupt;
    case win::kCtrlCloseEvent:
    case win::kCtrlLogoffEvent:
    case win::kCtrlShutdownEvent:
      return kEndedByHangUp;
    default:
      return 0;
  }
}

bool EndsProcessOnReturn(std::uint32_t event) {
  return event == win::kCtrlCloseEvent || event == win::kCtrlLogoffEvent || event == win::kCtrlShutdownEvent;
}

}  // namespace ft757::platform::win32
