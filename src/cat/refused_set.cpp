#include "cat/refused_set.h"

#include <string>

#include "cat/function_windows.h"
#include "cat/key_prompt.h"
#include "cat/port_fault.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757 {
namespace {

std::string Fitted(std::string_view text) {
  std::string legible = Cp437Legible(text);
  if (legible.size() > kPortFaultLineLength) legible = legible.substr(0, kPortFaultLineLength - 3) + "...";
  return legible;
}

}  // namespace

void ShowRefusedSet(Station& station, std::string_view client, std::string_view set) {
  Video& video = station.video;
  OpenDialogWindow(video, " Hinweis ");
  CentreInWindow(video, 2, "Der Befehl eines Clients wurde nicht gesendet.");
  CentreInWindow(video, 4, Fitted(client));
  CentreInWindow(video, 5, Fitted(set));
  CentreInWindow(video, 7, "Sein Programm zeigt das nicht an.");
  station.machine.speaker.Beep();
  WaitForKey(station, TypedAhead::kThrownAway);
  CloseWindow(video);
}

}  // namespace ft757
