#include "screen_program/screen_program.h"

#include "screen_program/main_loop.h"
#include "windows/attributes.h"
#include "windows/window_stack.h"

namespace ft757::screen_program {

void StartUp(cat::Station& station) {
  windows::Video& video = station.video;
  video.console.SetTextColour(7, 0);
  video.console.Clear();
  windows::InitWindowStack(video);
  // The menu-bar window, then the work frame whose top edge replaces the
  // bar's bottom edge, so that row 3 joins the two with ╠ and ╣.
  windows::OpenWindow(video, 1, 1, 3, 80, windows::ColourAttr(7, 1), windows::ColourAttr(15, 1), 2, 0, 0);
  windows::DrawFrame(video, 3, 1, 19, 80, windows::ColourAttr(7, 1), windows::ColourAttr(15, 1), 14, 0, 0);
}

void ShutDown(cat::Station& station) { station.video.console.Clear(); }

void RunScreenProgram(cat::Station& station) {
  StartUp(station);
  MainLoop(station);
  ShutDown(station);
}

}  // namespace ft757::screen_program
