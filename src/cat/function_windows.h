#pragma once
// The two kinds of window the radio functions open: a list hanging from the
// menu bar's bottom line, and the large magenta dialog with a centred title.

#include <string_view>

#include "cat/station.h"
#include "cat/radio_lists.h"

#include "windows/video.h"

namespace ft757::cat {

// The text colours of the two, in which a command chosen in them writes the
// status line: light grey on blue, white on magenta.
inline constexpr int kListTextAttr = 0x17;
inline constexpr int kDialogTextAttr = 0x5F;

// Light grey on blue in a white double frame whose top corners join row 3,
// with a dark shadow to the lower left: the list's window in the station's
// language, under its entry of the menu bar.
void OpenListWindow(Station& station, const RadioList& list);

// Rows 8-17, columns 8-75, white on magenta, the title centred in the top border.
void OpenDialogWindow(windows::Video& video, std::string_view title);

}  // namespace ft757::cat
