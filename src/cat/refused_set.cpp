/*
 * Opens a dialog window over the current screen, fills its rows with fixed texts and the caller's
 * two strings, then waits at the key prompt before closing the window again.
 */
#include "cat/refused_set.h"

#include <string>

#include "cat/function_windows.h"
#include "cat/key_prompt.h"
#include "cat/port_fault.h"
#include "platform/cp437.h"
#include "platform/language.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::cat {
namespace {

constexpr platform::Wording kTitle{" Hinweis ", " Note "};
constexpr platform::Wording kNotSent{"Der Befehl eines Clients wurde nicht gesendet.",
                                     "A client's command was not sent."};
constexpr platform::Wording kNotShown{"Sein Programm zeigt das nicht an.", "Its program does not show this."};

// Made legible for code page 437 before it is cut, so that the limit applies to the text as it is
// shown; of a longer text the start stays.
std::string Fitted(std::string_view text) { return KeepStart(platform::Cp437Legible(text), kPortFaultLineLength); }

}  // namespace

void ShowRefusedSet(Station& station, std::string_view client, std::string_view set) {
  windows::Video& video = station.video;
  OpenDialogWindow(video, platform::In(kTitle, station.language));
  windows::CentreInWindow(video, 2, platform::In(kNotSent, station.language));
  windows::CentreInWindow(video, 4, Fitted(client));
  // The set as the trace says it: the same in every language.
  windows::CentreInWindow(video, 5, Fitted(set));
  windows::CentreInWindow(video, 7, platform::In(kNotShown, station.language));
  station.machine.speaker.Beep();
  // Keys typed before this point are dropped, so that one meant for another screen cannot close
  // the window unread.
  WaitForKey(station, TypedAhead::kThrownAway);
  windows::CloseWindow(video);
}

}  // namespace ft757::cat
