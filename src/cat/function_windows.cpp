/*
 * Opens the two kinds of window and leaves them open, so each call needs a later
 * windows::CloseWindow by the caller. The list's place is worked out from the main menu bar and
 * the language; the dialog's is fixed.
 */
#include "cat/function_windows.h"

#include "windows/attributes.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757::cat {

void OpenListWindow(Station& station, const RadioList& list) {
  const ListWindowPlace place = ListWindow(list, station.menus.mainMenu, station.language);
  windows::OpenWindow(station.video, place.top, place.left, place.height, place.width, kListTextAttr,
                      windows::ColourAttr(15, 1), 10, windows::ColourAttr(8, 0), 1);
}

void OpenDialogWindow(windows::Video& video, std::string_view title) {
  const int attr = kDialogTextAttr;
  windows::OpenWindow(video, 8, 8, 10, 68, attr, attr, 2, windows::ColourAttr(0, 0), 1);
  windows::WindowTitle(video, 2, attr, title);
}

}  // namespace ft757::cat
