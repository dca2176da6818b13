/*
 * Draws a fixed set of centred lines in a dialog window, in the station's language, and closes it
 * after the key prompt.
 */
#include "screen_program/info_screen.h"

#include <string_view>

#include "cat/function_windows.h"
#include "cat/key_prompt.h"
#include "platform/language.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::screen_program {
namespace {

struct InfoLine {
  int rowOffset;
  platform::Wording text;
};

// \x81 is ü in DOS code page 437. One literal is split before "ber" because b and e are hex digits
// and would otherwise join the escape; offset 5 is left without text.
constexpr InfoLine kInfoLines[] = {
    {2, {"CAT f\x81r FT-757 GXII", "CAT for FT-757 GXII"}},
    {3, {"Dies Programm dient zur Steuerung eines FT-757 GXII", "This program controls an FT-757 GXII"}},
    {4, {"mit einem PC \x81" "ber die serielle Schnittstelle.", "from a PC over the serial port."}},
    {6, {"Geschrieben von R. Varno, Juli 1991", "Written by R. Varno, July 1991"}},
};

}  // namespace

void ShowInfo(cat::Station& station) {
  windows::Video& video = station.video;
  cat::OpenDialogWindow(video, " INFO ");
  for (const InfoLine& line : kInfoLines)
    windows::CentreInWindow(video, line.rowOffset, platform::In(line.text, station.language));
  cat::WaitForKey(station);
  windows::CloseWindow(video);
}

}  // namespace ft757::screen_program
