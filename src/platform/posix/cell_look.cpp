/*
 * Splits an attribute byte into foreground, background and blink, then expresses them with what
 * the colour depth offers.
 */
#include "platform/posix/cell_look.h"

namespace ft757::platform::posix {

int TerminalColour(int pcColour) {
  // PC black, blue, green, cyan, red, magenta, brown, light grey.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Only the low three bits are reordered; the bright bit passes through, so PC 12 becomes 4's
  // entry 1 plus 8, which is 9.
  return kAnsi[pcColour & 7] + (pcColour & 8);
}

CellLook LookOf(std::uint8_t attr, ColourDepth depth) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::kSixteen:
      look.foreground = TerminalColour(foreground);
      look.background = TerminalColour(background);
      break;
    case ColourDepth::kEight:
      look.foreground = TerminalColour(foreground & 7);
      look.background = TerminalColour(background);
      look.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::kMonochrome:
      // Blink is cleared too, so 0x88 stays a plain blank.
      if ((foreground & 7) == 0 && background == 0) {
        look.invisible = true;
        look.blink = false;
        break;
      }
      // Colours stay -1 here: 0x70 is reversed, 0x09 bold and underlined.
      look.bold = (foreground & 8) != 0;
      look.reverse = background == 7;
      look.underline = (foreground & 7) == 1 && background == 0;
      break;
  }
  return look;
}

}  // namespace ft757::platform::posix
