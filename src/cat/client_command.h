#pragma once
// A command block from a network client on the screen: the status line is
// written as the same command from the menus writes it (the same texts, in
// the colour of the window that command comes from), whatever is open
// meanwhile, and the user's cursor and text colour are left as they were.

#include "cat/status_line.h"
#include "platform/language.h"
#include "protocol/cat_command.h"
#include "protocol/command_decoder.h"

namespace ft757::cat {

// The texts and the colour of the status line for a block, as its menu entry
// or the frequency dialog writes them, in the screens' `language`; `meaning`
// is the block decoded.
StatusTexts StatusTextsOf(const protocol::CatCommand& block, const protocol::BlockMeaning& meaning,
                          platform::Language language);

}  // namespace ft757::cat
