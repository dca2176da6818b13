#pragma once
// Everything the program keeps for the whole run, created by the entry point
// and handed by reference to every function: the PC it runs on, the language
// of its screens, the screen with its window stack, the menus and their
// navigation, the transmitter every block goes out through, and what the
// radio functions remember.

#include <memory>
#include <string>

#include "cat/transmitter.h"
#include "menus/menu_definitions.h"
#include "menus/menu_navigation.h"
#include "platform/language.h"
#include "platform/machine.h"
#include "windows/video.h"

namespace ft757::cat {

struct Station {
  // Without a transmitter of the program's: one of its own on the machine's
  // line, without a trace.
  explicit Station(platform::Machine& m, platform::Language l = platform::Language::kGerman) : Station(m, l, nullptr) {}
  Station(platform::Machine& m, platform::Language l, Transmitter* shared)
      : machine(m),
        language(l),
        video(m.page, m.console),
        ownTransmitter(shared == nullptr ? std::make_unique<Transmitter>(m.serial) : nullptr),
        transmitter(shared != nullptr ? *shared : *ownTransmitter) {}

  platform::Machine& machine;
  const platform::Language language;
  windows::Video video;
  menus::MenuNavigation navigation;
  menus::Menus menus;
  std::string lastFrequencyText;  // the frequency text shown by the latest command
  std::unique_ptr<Transmitter> ownTransmitter;  // the station's own, when it was given none
  Transmitter& transmitter;
};

}  // namespace ft757::cat
