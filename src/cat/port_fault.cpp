#include "cat/port_fault.h"

#include <cerrno>

#include "cat/function_windows.h"
#include "cat/key_prompt.h"
#include "platform/cp437.h"
#include "protocol/cat_command.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757 {
namespace {

struct GermanReason {
  int error;
  std::string_view text;
};

constexpr GermanReason kGermanReasons[] = {
    {EIO, "Ein-/Ausgabefehler (Adapter abgezogen?)"},
    {ENXIO, "Ger\x84t nicht erreichbar (Adapter abgezogen?)"},
    {ENODEV, "Ger\x84t nicht mehr vorhanden (Adapter abgezogen?)"},
    {ENOENT, "Ger\x84t nicht gefunden (Adapter nicht eingesteckt?)"},
    {EAGAIN, "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)"},
    {EWOULDBLOCK, "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)"},
    {ETIMEDOUT, "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)"},
    {EACCES, "Zugriff verweigert (keine Berechtigung)"},
    {EPERM, "Zugriff verweigert (keine Berechtigung)"},
    {EBUSY, "Schnittstelle belegt (von einem anderen Programm?)"},
};

constexpr std::string_view kDevicePrefix = "Schnittstelle: ";
constexpr std::string_view kEllipsis = "...";

// Texts cut to `room` characters, marked where they were cut. A path keeps
// its end, the telling part; a sentence its start.
std::string KeepStart(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  return text.substr(0, room - kEllipsis.size()) + std::string(kEllipsis);
}
std::string KeepEnd(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  return std::string(kEllipsis) + text.substr(text.size() - (room - kEllipsis.size()));
}

}  // namespace

std::string PartSentLine(std::size_t sent) {
  return "Nur " + std::to_string(sent) + " von " + std::to_string(kCommandBytes) + " Bytes des Befehls wurden gesendet.";
}

std::string PortFaultReason(const SerialWriteResult& failure) {
  for (const GermanReason& reason : kGermanReasons) {
    if (reason.error == failure.error) return std::string(reason.text);
  }
  if (failure.reason.empty()) return "Fehler " + std::to_string(failure.error);
  return KeepStart(Cp437Legible(failure.reason), kPortFaultLineLength);
}

void ShowPortFault(Station& station, const SerialWriteResult& failure) {
  Video& video = station.video;
  OpenDialogWindow(video, " Fehler ");
  const std::string device =
      KeepEnd(Cp437Legible(station.machine.serial.Device()), kPortFaultLineLength - kDevicePrefix.size());
  CentreInWindow(video, 2, "Der Befehl konnte nicht gesendet werden.");
  if (failure.sent > 0) CentreInWindow(video, 3, PartSentLine(failure.sent));
  CentreInWindow(video, 4, std::string(kDevicePrefix) + device);
  CentreInWindow(video, 5, PortFaultReason(failure));
  CentreInWindow(video, 7, "Der n\x84" "chste Befehl \x94" "ffnet die Schnittstelle neu.");
  station.machine.speaker.Beep();
  // A key typed while the command was stuck was meant for what came before.
  // Clients are served meanwhile; one whose command fails too is answered
  // so, under this message.
  station.portFaultShown = true;
  WaitForKey(station, TypedAhead::kThrownAway);
  station.portFaultShown = false;
  CloseWindow(video);
}

}  // namespace ft757
