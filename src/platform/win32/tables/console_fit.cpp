/*
 * Compares sizes only and changes nothing: the caller gets a decision and has to act on it.
 */
#include "platform/win32/tables/console_fit.h"

namespace ft757::platform::win32 {
namespace {

bool Holds(ConsoleSize size, ConsoleSize page) { return size.width >= page.width && size.height >= page.height; }

}  // namespace

bool ShowsPage(const ConsoleGeometry& console, ConsoleSize page) {
  return Holds(console.window, page) && Holds(console.buffer, page);
}

bool HasRoomForPage(const ConsoleGeometry& console, ConsoleSize page) {
  // Both zero means the console could not tell, which counts as room so that a fit is still tried.
  const bool unknown = console.largest.width == 0 && console.largest.height == 0;
  return unknown || Holds(console.largest, page);
}

SizeLook LookWhileTooSmall(const ConsoleGeometry& console, ConsoleSize page) {
  // Tested first, so a window already large enough is not fitted again.
  if (ShowsPage(console, page)) return SizeLook::kShowPage;
  return HasRoomForPage(console, page) ? SizeLook::kFitWindow : SizeLook::kKeepMessage;
}

}  // namespace ft757::platform::win32
