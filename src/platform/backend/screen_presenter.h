#pragma once
// The one way the text page reaches a screen, for every backend: what the
// device shows is kept here, so that only the runs of cells that changed are
// drawn; after a resize or a resume everything is drawn afresh; while the
// device is smaller than the page the size message stands in its place; and
// the console's cursor is shown only while a line is typed.

#include <vector>

#include "platform/backend/screen_device.h"
#include "platform/console.h"
#include "platform/language.h"
#include "platform/text_page.h"

namespace ft757::platform::backend {

class ScreenPresenter {
 public:
  // The size message is said in `language`.
  ScreenPresenter(TextPage& page, const Console& console, ScreenDevice& device,
                  Language language = Language::kGerman);

  // Brings the device up to date with the page: the changed runs, then the
  // cursor placed or hidden, then a flush. While the device is too small the
  // size message is drawn once, and nothing more until it has room again.
  void Present();

  // Draws everything afresh (the device was resized or given back meanwhile),
  // or the size message for the device's new size.
  void Redraw();

  // Whether the size message stands instead of the page.
  bool SizeMessageShown() const { return tooSmall_; }
  // Whether the page cannot be seen: the message stands, or is about to.
  bool PageHidden() const { return tooSmall_ || !Fits(device_.Size()); }

 private:
  bool Fits(ScreenSize size) const;
  void ShowSizeMessage(ScreenSize size);
  void PlaceCursor();
  void SetCursorShown(bool shown);

  TextPage& page_;
  const Console& console_;
  ScreenDevice& device_;
  Language language_;
  bool redrawAll_ = true;   // the device shows nothing of the page yet
  bool tooSmall_ = false;   // the size message is shown instead of the page
  int cursorShown_ = -1;    // cursor state last set: -1 unknown, 0 hidden, 1 shown
  std::vector<Cell> shown_;  // what the device shows of the page
};

}  // namespace ft757::platform::backend
