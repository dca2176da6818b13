#include "cat/function_windows.h"
#include "cat/line_editor.h"
#include "cat/radio_functions.h"
#include "cat/send_cat_command.h"
#include "protocol/frequency.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::cat {
namespace {

// The entry is echoed on row 13 from column 39 up to the last interior
// column, 74, so the frame at column 75 stays whole.
constexpr LineField kEntryField{13, 39, 36};

constexpr platform::Wording kTitle{" Frequenz ", " Frequency "};
constexpr platform::Wording kAsk{"Bitte die Frequenz eingeben:", "Please enter the frequency:"};

}  // namespace

void EnterFrequency(Station& station) {
  windows::Video& video = station.video;
  platform::Machine& machine = station.machine;
  // There is no way out but a valid frequency: a rejected line brings a beep
  // and a fresh dialog.
  for (;;) {
    OpenDialogWindow(video, platform::In(kTitle, station.language));
    windows::CentreInWindow(video, 3, platform::In(kAsk, station.language));
    const std::string line = ReadLine(machine, kEntryField);
    const std::optional<protocol::FrequencyEntry> entry = protocol::ReadFrequencyEntry(line);
    if (!entry) {
      windows::CloseWindow(video);
      machine.speaker.Beep();
      continue;
    }
    SendCatCommand(station, entry->text, "", "", entry->command);
    windows::CloseWindow(video);
    return;
  }
}

}  // namespace ft757::cat
