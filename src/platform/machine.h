#pragma once
// The stand-in for the old PC: everything the system code reaches outside itself.

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/serial_line.h"
#include "platform/speaker.h"
#include "platform/text_page.h"
#include "platform/wait.h"

namespace ft757::platform {

struct Machine {
  TextPage& page;
  Console& console;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  SerialLine& serial;
  Wait& wait;  // for keys, and for everything else meanwhile
};

}  // namespace ft757::platform
