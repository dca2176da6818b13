#include "cat/function_windows.h"

#include "windows/attributes.h"
#include "windows/text_ops.h"
#include "windows/window_stack.h"

namespace ft757 {

void OpenListWindow(Station& station, const RadioList& list) {
  const ListWindowPlace place = ListWindow(list, station.menus.mainMenu, station.language);
  OpenWindow(station.video, place.top, place.left, place.height, place.width, kListTextAttr, ColourAttr(15, 1), 10,
             ColourAttr(8, 0), 1);
}

void OpenDialogWindow(Video& video, std::string_view title) {
  const int attr = kDialogTextAttr;
  OpenWindow(video, 8, 8, 10, 68, attr, attr, 2, ColourAttr(0, 0), 1);
  WindowTitle(video, 2, attr, title);
}

}  // namespace ft757
