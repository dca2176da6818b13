#pragma once
// A command block from a network client on the screen: the status line is
// written as the same command from the menus writes it (the same texts, in
// the colour of the window that command comes from), whatever is open
// meanwhile, and the user's cursor and text colour are left as they were.

#include "cat/station.h"
#include "platform/serial_line.h"
#include "protocol/cat_command.h"

namespace ft757 {

// The texts and the colour of the status line for a block, as its menu entry
// or the frequency dialog writes them.
struct StatusTexts {
  std::string frequency;  // the dialog's text for the frequency sent; empty for any other block
  std::string_view mode;
  std::string_view vfo;
  int attr = 0;  // the text colour of the window the command is chosen in
};
StatusTexts StatusTextsOf(const CatCommand& block, Language language);

// Writes the status line and the block; on a failure the status line is put
// back and nothing else is shown: the caller says so. A split block that went
// out leaves the VFO list's split entry on the other state.
SerialWriteResult SendClientBlock(Station& station, const CatCommand& block);

}  // namespace ft757
