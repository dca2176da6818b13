/*
 * Runs the screen program over a session made by the caller's open function. The page, console and
 * session come first, the station is then built from the session's devices and the transmitter's
 * line, and ServedScreen links the network port to both for just as long as the program runs.
 * Without a session the run ends with kExitFailed.
 */
#include "run/with_screen.h"

#include "cat/station.h"
#include "platform/machine.h"
#include "run/messages.h"
#include "screen_program/screen_program.h"

namespace ft757::run {
namespace {

// While it lives, the clients' commands are shown on the station's screen and
// sent in the session's waits.
class ServedScreen {
 public:
  ServedScreen(NetworkPort* network, cat::Station& station, platform::ScreenSession& session)
      : network_(network), session_(session) {
    if (network_ == nullptr) return;
    network_->Attach(&station);
    session_.ServeBetweenWaits(network_);
  }
  ~ServedScreen() {
    if (network_ == nullptr) return;
    // Serving stops before the station is detached, the reverse of the constructor, so that the
    // session serves no client while the port has no station.
    session_.ServeBetweenWaits(nullptr);
    network_->Attach(nullptr);
  }
  ServedScreen(const ServedScreen&) = delete;
  ServedScreen& operator=(const ServedScreen&) = delete;

 private:
  NetworkPort* network_;
  platform::ScreenSession& session_;
};

}  // namespace

int RunWithScreen(cat::Transmitter& transmitter, NetworkPort* network, platform::Language language,
                  const OpenScreenSession& open, std::FILE* err) {
  platform::TextPage page;
  platform::Console console(page);
  std::string error;
  const std::unique_ptr<platform::ScreenSession> session = open(page, console, language, error);
  if (!session) {
    Complain(err, error);
    return kExitFailed;
  }
  const platform::ScreenDevices devices = session->Devices();
  platform::Machine machine{page,        console, devices.keyboard, devices.speaker, devices.clock, transmitter.Line(),
                            devices.wait};
  const std::unique_ptr<cat::Station> station = std::make_unique<cat::Station>(machine, language, &transmitter);

  {
    // The block ends served before Close, while session and station both still exist.
    const ServedScreen served(network, *station, *session);
    screen_program::RunScreenProgram(*station);
  }

  session->Close();
  return kExitDone;
}

}  // namespace ft757::run
