/*
 * Runs the program on a screen session: opens the session over a fresh text page, builds the
 * machine and station from its devices and the transmitter's line, and has the network port, if
 * there is one, served for as long as RunProgram lasts.
 */
#include "frame/screen_program.h"

#include "cat/station.h"
#include "frame/command_line.h"
#include "frame/one_shot.h"
#include "frame/program.h"
#include "platform/machine.h"

namespace ft757 {
namespace {

// While it lives, the clients' commands are shown on the station's screen and
// sent in the session's waits.
class ServedScreen {
 public:
  ServedScreen(NetworkPort* network, Station& station, ScreenSession& session)
      : network_(network), session_(session) {
    if (network_ == nullptr) return;
    network_->Attach(&station);
    session_.ServeBetweenWaits(network_);
  }
  ~ServedScreen() {
    if (network_ == nullptr) return;
    // The waits stop serving first, so none of them runs the port once it has no station.
    session_.ServeBetweenWaits(nullptr);
    network_->Attach(nullptr);
  }
  ServedScreen(const ServedScreen&) = delete;
  ServedScreen& operator=(const ServedScreen&) = delete;

 private:
  NetworkPort* network_;
  ScreenSession& session_;
};

}  // namespace

int RunScreenProgram(Transmitter& transmitter, NetworkPort* network, Language language,
                     const OpenScreenSession& open, std::FILE* err) {
  TextPage page;
  Console console(page);
  std::string error;
  const std::unique_ptr<ScreenSession> session = open(page, console, language, error);
  if (!session) {
    Complain(err, error);
    return kExitFailed;
  }
  const ScreenDevices devices = session->Devices();
  Machine machine{page, console, devices.keyboard, devices.speaker, devices.clock, transmitter.Line(), devices.wait};
  const std::unique_ptr<Station> station = std::make_unique<Station>(machine, language, &transmitter);

  {
    // The inner block ends before Close(), so the port lets go of the station while station and
    // session still exist, even when RunProgram throws.
    const ServedScreen served(network, *station, *session);
    RunProgram(*station);
  }

  session->Close();
  return kExitDone;
}

}  // namespace ft757
