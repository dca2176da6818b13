#pragma once
// The stack of framed windows drawn straight into the text page, each saving
// the area beneath it (and beneath its shadow) and restoring it on closing.

#include "windows/video.h"

namespace ft757::windows {

void InitWindowStack(Video& video);
void OpenWindow(Video& video, int top, int left, int height, int width, int textAttr, int frameAttr,
                int frameStyle, int shadowAttr, int shadow);
// Draws like OpenWindow but saves nothing, pushes nothing and leaves the
// cursor and the text colour alone.
void DrawFrame(Video& video, int top, int left, int height, int width, int textAttr, int frameAttr,
               int frameStyle, int shadowAttr, int shadow);
void CloseWindow(Video& video);

}  // namespace ft757::windows
