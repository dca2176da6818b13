#pragma once
// Everything the program keeps for the whole run, created by the entry point
// and handed by reference to every function: the PC it runs on, the language
// of its screens, the screen with its window stack, the menus and their
// navigation, and what the radio functions remember.

#include <string>

#include "menus/menu_definitions.h"
#include "menus/menu_navigation.h"
#include "platform/language.h"
#include "platform/machine.h"
#include "windows/video.h"

namespace ft757 {

struct Station {
  explicit Station(Machine& m, Language l = Language::kGerman) : machine(m), language(l), video(m.page, m.console) {}

  Machine& machine;
  const Language language;
  Video video;
  MenuNavigation navigation;
  Menus menus;
  std::string lastFrequencyText;  // the frequency text shown by the latest command
  bool splitOn = false;           // whether the last split command switched split on
  bool portFaultShown = false;    // the message about a failed command is on the screen
};

}  // namespace ft757
