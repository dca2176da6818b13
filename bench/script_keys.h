#pragma once
// The keys the benchmark types: what an xterm sends for each (keypad in
// application mode, as the program asks for) and the PC key the program
// makes of it, so the same keys can be played to the real program and to the
// program's code in-process.

#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace ft757::bench {

struct ScriptKey {
  std::string bytes;  // what the terminal sends
  platform::Key key;  // what the program reads
  bool LoneEscape() const { return bytes == "\x1b"; }
};

ScriptKey Typed(char character);
ScriptKey Up();
ScriptKey Down();
ScriptKey Left();
ScriptKey Right();
ScriptKey Home();
ScriptKey End();
ScriptKey Return();
ScriptKey Escape();
ScriptKey Backspace();

// Each character of the text as a typed key.
std::vector<ScriptKey> TypedText(std::string_view text);

// The scripted session: tours of the whole program (bar travel, the
// information window, the three lists with sideways travel and commands, the
// frequency dialog with editing, a rejected and two accepted entries), as
// many as make at least `minimumKeys` keys. It starts and ends on the menu
// bar and never chooses an entry that shows the three-second notice.
std::vector<ScriptKey> SessionKeys(int minimumKeys);

// `count` commands in the mode list, each one hot key that sends one.
std::vector<ScriptKey> CommandKeys(int count);

}  // namespace ft757::bench
