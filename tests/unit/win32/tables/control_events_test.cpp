#include <gtest/gtest.h>

#include "platform/win32/tables/control_events.h"
#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32 {
namespace {

using namespace win;

// Ctrl-C and Ctrl-Break end the program as Ctrl-C does on POSIX; a closed
// window, a log-off or a shutdown as a hang-up, and only those hold the
// system off until the console is given back.
TEST(ControlEvents, EndTheProgramWithTheStatusOfTheirSignal) {
  const struct {
    std::uint32_t event;
    int status;
    bool holdsOff;
  } cases[] = {
      {kCtrlCEvent, 130, false},    {kCtrlBreakEvent, 130, false},   {kCtrlCloseEvent, 129, true},
      {kCtrlLogoffEvent, 129, true}, {kCtrlShutdownEvent, 129, true}, {3, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExitStatusOfControlEvent(c.event), c.status) << c.event;
    EXPECT_EQ(EndsProcessOnReturn(c.event), c.holdsOff) << c.event;
  }
}

}  // namespace
}  // namespace ft757::platform::win32
