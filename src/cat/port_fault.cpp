#include "cat/port_fault.h"

#include <cerrno>
#include <cstdint>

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

// The length of the UTF-8 sequence that `lead` begins, 0 for a byte that
// begins none.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string Cp437Legible(std::string_view utf8) {
  std::string text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const int length = SequenceLength(lead);
    char32_t codePoint = length == 1 ? lead : length == 0 ? 0 : lead & (0x7F >> length);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const int byte = valid ? Cp437FromCodePoint(codePoint) : -1;
    text.push_back(byte >= 0 ? static_cast<char>(byte) : '?');
    // A broken sequence costs one byte, so the bytes after it are read afresh.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return text;
}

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
  WaitForKey(station, TypedAhead::kThrownAway);
  CloseWindow(video);
}

}  // namespace ft757
