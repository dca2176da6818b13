#include "frame/screen_program.h"

#include "cat/station.h"
#include "frame/command_line.h"
#include "frame/one_shot.h"
#include "frame/program.h"
#include "platform/machine.h"

namespace ft757 {

int RunScreenProgram(SerialLine& serial, const OpenScreenSession& open, std::FILE* err) {
  TextPage page;
  Console console(page);
  std::string error;
  const std::unique_ptr<ScreenSession> session = open(page, console, error);
  if (!session) {
    Complain(err, error);
    return kExitFailed;
  }
  const ScreenDevices devices = session->Devices();
  Machine machine{page, console, devices.keyboard, devices.speaker, devices.clock, serial};
  const std::unique_ptr<Station> station = std::make_unique<Station>(machine);

  RunProgram(*station);

  session->Close();
  return kExitDone;
}

}  // namespace ft757
