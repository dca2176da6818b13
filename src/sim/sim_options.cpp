/*
 * Turns the command line into SimOptions and holds the help text. ParseSimOptions walks the
 * arguments once, trying the plain flags first, then the two options with a value through
 * TakeValue, and sorts what is left into three kinds of error. It prints nothing: the caller must
 * look at the error before using the options, as those read before a mistake remain set.
 */
#include "sim/sim_options.h"

namespace ft757::sim {
namespace {

const char* NeedsWhat(std::string_view name) { return name == "--log" ? " needs a file name" : " needs a path"; }

// "--log FILE" and "--log=FILE" alike.
bool TakeValue(std::span<const std::string_view> args, std::size_t& at, std::string_view name, std::string& value,
               std::string& error) {
  // True means the argument was this option, even if its value is missing, so the caller stops
  // trying others and looks at the error.
  const std::string_view arg = args[at];
  if (arg == name) {
    // The next argument is taken whatever it looks like: "--log --once" writes to a file named
    // "--once".
    if (at + 1 >= args.size() || args[at + 1].empty()) {
      error = std::string(name) + NeedsWhat(name);
      return true;
    }
    // Moves the caller's index onto the value: with "--log x" at 0 and 1, the loop goes on at 2.
    value = std::string(args[++at]);
    return true;
  }
  // The length test keeps the index of the '=' in range, and the '=' test turns "--logs" away.
  // Only the first '=' divides, so "--log=a=b" gives "a=b".
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    value = std::string(arg.substr(name.size() + 1));
    if (value.empty()) error = std::string(name) + NeedsWhat(name);
    return true;
  }
  return false;
}

// The long options that take no value.
bool IsFlag(std::string_view name) {
  // The short forms are not here, so "-h=1" is reported as an unknown option "-h".
  return name == "--help" || name == "--version" || name == "--once" || name == "--state";
}

}  // namespace

ParsedOptions ParseSimOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  SimOptions& options = parsed.options;
  // Stops at the first mistake, so one message is reported. A repeated option is no mistake; the
  // last value counts.
  for (std::size_t at = 0; at < args.size() && parsed.error.empty(); ++at) {
    const std::string_view arg = args[at];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later on still wins over the help text.
      options.help = true;
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
    } else if (arg == "--once") {
      options.once = true;
    } else if (arg == "--state") {
      options.showState = true;
    } else if (TakeValue(args, at, "--log", options.logPath, parsed.error) ||
               TakeValue(args, at, "--link", options.linkPath, parsed.error)) {
    } else if (const std::string_view name = arg.substr(0, arg.find('=')); IsFlag(name)) {
      // The bare flags were matched above, so only a form such as "--once=1" gets here, and the
      // message names "--once".
      parsed.error = "option " + std::string(name) + " takes no value";
    } else {
      // As ft757cat says it; an operand is a mistake too, as the line is its own.
      parsed.error = arg.size() > 1 && arg[0] == '-' ? "unknown option " + std::string(name)
                                                     : "no operand is taken, not " + std::string(arg);
    }
  }
  return parsed;
}

// The examples and keywords repeat what FormatLine and the decoder produce, the bands those in
// radio_model.cpp and the statuses the kExit constants, so a change there needs one here. In the
// first example the frequency bytes read backwards, 01 42 50 00, give 1425000 times 10 Hz. The UP
// example supposes the "Gesamt" rule has been sent; before that the model shows "-> ?".
std::string SimHelpText() {
  return
      "Usage: ft757sim [--once] [--log FILE] [--link PATH] [--state]\n"
      "\n"
      "A simulated FT-757 GXII on a pseudo-terminal, to run ft757cat without the\n"
      "radio. It opens a pseudo-terminal, sets its line up like the radio's port\n"
      "(4800 baud, 8 data bits, no parity, 2 stop bits, raw), prints the path of\n"
      "the line, and decodes every command block written to it, one line each:\n"
      "\n"
      "  12:00:01.234  00 50 42 01 0A 0D  FREQ       14.25000 MHz\n"
      "  12:00:02.020  00 00 00 01 0C 0D  MODE       USB\n"
      "  12:00:03.500  00 00 00 00 07 0D  UP         -> 14.75000 MHz\n"
      "\n"
      "Keywords: FREQ, MODE, VFO, SPLIT, STEP-RULE, UP, DOWN; LINE when a writer\n"
      "opens or closes the line; FAULT for what the radio could not take: a block\n"
      "not followed by 0x0D, an unknown opcode, a parameter byte out of place (in\n"
      "the frequency: not two decimal digits), a frequency outside 0.15-30 MHz,\n"
      "bytes left over at the end; STATE for the model's state (see below);\n"
      "END with the counts when it stops.\n"
      "After a block without 0x0D the framing locks again on the next block end.\n"
      "It never answers on the line.\n"
      "\n"
      "The radio state it keeps is a model, not the radio: two VFOs with frequency\n"
      "and mode, starting on VFO A with nothing known. Under \"Gesamt\" UP and DOWN\n"
      "move by 500 kHz; under \"Amateurband\" to the lower edge of the next amateur\n"
      "band above, or of the band below (160, 80, 40, 30, 20, 17, 15, 12, 10 m).\n"
      "A step that would leave the range, or find no band, changes nothing.\n"
      "\n"
      "Options:\n"
      "  --log FILE   write the decoded lines to FILE as well\n"
      "  --link PATH  make PATH a symbolic link to the line (for FT757_PORT)\n"
      "  --once       end when the last writer closes the line\n"
      "  --state      show the model's state after every command\n"
      "  -h, --help   show this text and end\n"
      "  -V, --version\n"
      "               show the version and end\n"
      "\n"
      "Without --once it runs until interrupted. Exit status: 0 without faults,\n"
      "1 with faults, 2 when it could not run.\n";
}

}  // namespace ft757::sim
