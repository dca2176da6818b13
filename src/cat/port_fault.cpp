/*
 * Tells the user that a command did not go out, or only in part, and waits for a key.
 * ShowPortFault draws the dialog and fills its rows from the write result: PortFaultReason looks
 * up the error number in a table and falls back on the system's text or the bare number, while
 * KeepEnd and KeepStart cut outside text to the width of a line. The window must be open before
 * the rows are written and is closed only after the key.
 */
#include "cat/port_fault.h"

#include <cerrno>

#include "cat/function_windows.h"
#include "cat/key_prompt.h"
#include "platform/cp437.h"
#include "protocol/cat_command.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::cat {
namespace {

using platform::In;
using platform::Wording;

struct Reason {
  int error;
  Wording text;
};

// The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
// "be" would become part of \x81. The two breaks in kReopens are there for the same reason.
constexpr Wording kNoData{"Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)",
                          "The line takes no data (timed out)"};
constexpr Wording kDenied{"Zugriff verweigert (keine Berechtigung)", "Access denied (no permission)"};

// Searched from the top, the first match wins. EAGAIN and EWOULDBLOCK are the same number on
// Linux, which a table allows and the case labels of a switch would not. These texts are returned
// uncut, so a new one has to fit kPortFaultLineLength by itself.
constexpr Reason kReasons[] = {
    {EIO, {"Ein-/Ausgabefehler (Adapter abgezogen?)", "Input/output error (adapter pulled out?)"}},
    {ENXIO, {"Ger\x84t nicht erreichbar (Adapter abgezogen?)", "Device not reachable (adapter pulled out?)"}},
    {ENODEV, {"Ger\x84t nicht mehr vorhanden (Adapter abgezogen?)", "Device no longer there (adapter pulled out?)"}},
    {ENOENT, {"Ger\x84t nicht gefunden (Adapter nicht eingesteckt?)", "Device not found (adapter not plugged in?)"}},
    {EAGAIN, kNoData},
    {EWOULDBLOCK, kNoData},
    {ETIMEDOUT, kNoData},
    {EACCES, kDenied},
    {EPERM, kDenied},
    {EBUSY, {"Schnittstelle belegt (von einem anderen Programm?)", "Port busy (in use by another program?)"}},
};

constexpr Wording kTitle{" Fehler ", " Error "};
constexpr Wording kNotSent{"Der Befehl konnte nicht gesendet werden.", "The command could not be sent."};
constexpr Wording kPartSent{"Nur {} von {} Bytes des Befehls wurden gesendet.", "Only {} of {} bytes of the command were sent."};
constexpr Wording kDevicePrefix{"Schnittstelle: ", "Port: "};
constexpr Wording kNumbered{"Fehler {}", "Error {}"};
constexpr Wording kReopens{"Der n\x84" "chste Befehl \x94" "ffnet die Schnittstelle neu.",
                           "The next command opens the port again."};
constexpr std::string_view kEllipsis = "...";

// A path keeps its end, the telling part.
std::string KeepEnd(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  // With the English prefix of 6 characters the room is 58, so a longer path shows "..." and its
  // last 55 characters. The subtraction is unsigned: `room` must not be less than the 3 of the
  // ellipsis.
  return std::string(kEllipsis) + text.substr(text.size() - (room - kEllipsis.size()));
}

}  // namespace

std::string KeepStart(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  // At a room of 64 the first 61 characters stay; here too `room` must be at least 3.
  return text.substr(0, room - kEllipsis.size()) + std::string(kEllipsis);
}

std::string PartSentLine(std::size_t sent, platform::Language language) {
  return platform::FillIn(In(kPartSent, language), {std::to_string(sent), std::to_string(protocol::kCommandBytes)});
}

std::string PortFaultReason(const platform::SerialWriteResult& failure, platform::Language language) {
  for (const Reason& reason : kReasons) {
    if (reason.error == failure.error) return std::string(In(reason.text, language));
  }
  if (failure.reason.empty()) return platform::FillIn(In(kNumbered, language), {std::to_string(failure.error)});
  // Converted first and cut afterwards, so that the limit counts the characters as they are shown.
  return KeepStart(platform::Cp437Legible(failure.reason), kPortFaultLineLength);
}

void ShowPortFault(Station& station, const platform::SerialWriteResult& failure) {
  windows::Video& video = station.video;
  const platform::Language language = station.language;
  OpenDialogWindow(video, In(kTitle, language));
  const std::string_view prefix = In(kDevicePrefix, language);
  const std::string device =
      KeepEnd(platform::Cp437Legible(station.machine.serial.Device()), kPortFaultLineLength - prefix.size());
  windows::CentreInWindow(video, 2, In(kNotSent, language));
  // Row 3 stays blank when nothing went out.
  if (failure.sent > 0) windows::CentreInWindow(video, 3, PartSentLine(failure.sent, language));
  windows::CentreInWindow(video, 4, std::string(prefix) + device);
  windows::CentreInWindow(video, 5, PortFaultReason(failure, language));
  windows::CentreInWindow(video, 7, In(kReopens, language));
  station.machine.speaker.Beep();
  // A key typed while the command was stuck was meant for what came before.
  // Clients are served meanwhile; one whose command fails too is answered
  // so, under this message.
  WaitForKey(station, TypedAhead::kThrownAway);
  windows::CloseWindow(video);
}

}  // namespace ft757::cat
