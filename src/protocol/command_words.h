#pragma once
// The words that name commands outside the screen: a frequency in MHz or one
// of the list entries, so that a script can give the radio the same commands
// as the menus.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/cat_command.h"
#include "protocol/frequency.h"

namespace ft757::protocol {

struct WordCommand {
  CatCommand command;
  std::string error;  // why the word is no command; empty when it is one
  bool Ok() const { return error.empty(); }
};

// As long as the frequency dialog's line may be.
inline constexpr std::size_t kLongestWord = 255;

// Letters in either case. A frequency is a number the frequency dialog reads
// whole, with nothing before it: an optional sign, digits with an optional
// decimal point (".5", "14.", "+14.2"), an optional exponent (E or D, an
// optional sign, digits); it then goes the dialog's way, range check,
// rounding and bytes alike. The other words: lsb, usb, cw-w, cw-n, am, fm; vfo-a, vfo-b;
// split-on, split-off; up, down; ham-steps, all-steps.
WordCommand ReadCommandWord(std::string_view word);

struct FrequencyWord {
  std::optional<FrequencyEntry> entry;  // the status text and the command
  std::string error;                    // why the word is no frequency; empty when it is one
};

// A word that must be a frequency in MHz, read as ReadCommandWord reads one.
FrequencyWord ReadFrequencyWord(std::string_view word);

}  // namespace ft757::protocol
