#include "script_keys.h"

namespace ft757::bench {

using platform::CharKey;
using platform::ExtendedKey;
namespace keys = platform::keys;

ScriptKey Typed(char character) {
  return {std::string(1, character), CharKey(static_cast<std::uint8_t>(character))};
}
ScriptKey Up() { return {"\x1bOA", ExtendedKey(keys::kUp)}; }
ScriptKey Down() { return {"\x1bOB", ExtendedKey(keys::kDown)}; }
ScriptKey Right() { return {"\x1bOC", ExtendedKey(keys::kRight)}; }
ScriptKey Left() { return {"\x1bOD", ExtendedKey(keys::kLeft)}; }
ScriptKey Home() { return {"\x1bOH", ExtendedKey(keys::kHome)}; }
ScriptKey End() { return {"\x1bOF", ExtendedKey(keys::kEnd)}; }
ScriptKey Return() { return {"\r", CharKey(keys::kReturn)}; }
ScriptKey Escape() { return {"\x1b", CharKey(keys::kEscape)}; }
ScriptKey Backspace() { return {"\x7f", CharKey(keys::kBackspace)}; }

std::vector<ScriptKey> TypedText(std::string_view text) {
  std::vector<ScriptKey> typed;
  for (char character : text) typed.push_back(Typed(character));
  return typed;
}

namespace {

void Add(std::vector<ScriptKey>& keys, const ScriptKey& key, int times = 1) {
  for (int i = 0; i < times; ++i) keys.push_back(key);
}

void Add(std::vector<ScriptKey>& keys, std::string_view text) {
  for (const ScriptKey& key : TypedText(text)) keys.push_back(key);
}

// One tour; it starts with the bar waiting on any entry but "Quit" and ends
// with the bar on "Frequenz".
void AddTour(std::vector<ScriptKey>& keys) {
  // Along the bar and back; Home lands on "Info".
  Add(keys, Home());
  Add(keys, Right(), 5);
  Add(keys, Left(), 5);
  // The information window, closed by any key.
  Add(keys, Return());
  Add(keys, Typed(' '));
  // The mode list by its hot key: the mark moves, Return and two hot keys send.
  Add(keys, Typed('B'));
  Add(keys, Down(), 3);
  Add(keys, Up());
  Add(keys, Return());
  Add(keys, Typed('L'));
  Add(keys, Typed('F'));
  Add(keys, Typed('U'));
  Add(keys, End());
  Add(keys, Home());
  Add(keys, Escape());
  // Down on the bar opens the list again; sideways to the VFO list and the
  // UP/DOWN list (whose notice entries are never chosen), then back past the
  // mode list onto "Frequenz", which has no list.
  Add(keys, Down());
  Add(keys, Right());
  Add(keys, "ABSS");
  Add(keys, Down());
  Add(keys, Up());
  Add(keys, Right());
  Add(keys, Down(), 2);
  Add(keys, "UD");
  Add(keys, Up());
  Add(keys, Left(), 3);
  // The frequency dialog from the bar: typed, corrected, sent.
  Add(keys, Return());
  Add(keys, "14.25");
  Add(keys, Backspace());
  Add(keys, "5");
  Add(keys, Return());
  // By its hot key: a rejected entry (a beep and a fresh dialog), a line
  // cleared with Escape, then an accepted entry.
  Add(keys, Typed('F'));
  Add(keys, "99");
  Add(keys, Return());
  Add(keys, "7.05");
  Add(keys, Escape());
  Add(keys, "3.5");
  Add(keys, Return());
}

}  // namespace

std::vector<ScriptKey> SessionKeys(int minimumKeys) {
  std::vector<ScriptKey> keys;
  while (static_cast<int>(keys.size()) < minimumKeys) AddTour(keys);
  return keys;
}

std::vector<ScriptKey> CommandKeys(int count) {
  // The hot keys of the six modes: LSB, USB, wide CW, narrow CW, AM, FM.
  static constexpr char kModes[] = {'L', 'U', 'W', 'N', 'A', 'F'};
  std::vector<ScriptKey> keys;
  for (int i = 0; i < count; ++i) keys.push_back(Typed(kModes[i % 6]));
  return keys;
}

}  // namespace ft757::bench
