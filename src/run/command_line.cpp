/*
 * Turns the program's arguments into a CommandLine and supplies the choices and texts around it:
 * port, language, version and help. ParseCommandLine runs getopt_long over a copy of the
 * arguments, stores each option as it comes, then reads the operands and last checks what the
 * options mean together. Problems go into the error text and the first one ends the parse, so a
 * caller has to look at error before using the other fields. getopt keeps its place in globals, so
 * two parses must not run at the same time.
 */
#include "run/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/escaped_text.h"
#include "platform/program_version.h"

namespace ft757::run {
namespace {

// Values of the long options that have no letter.
enum : int {
  // Starts above the range of a char, so no code can collide with a letter, or with the ':' and
  // '?' that getopt returns itself.
  kTraceOption = 0x100,
  kByteDelayOption,
  kListPortsOption,
  kSimulateOption,
  kListenOption,
  kNoScreenOption,
  kListenXmlRpcOption,
  kLanguageOption
};

// With a null flag pointer getopt_long returns the last member, so a long option and its letter
// arrive as the same value. The entry of zeros ends the table for getopt_long. A new option also
// needs a case in OptionName and in the switch of ParseCommandLine.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"send", required_argument, nullptr, 's'},
    {"trace", required_argument, nullptr, kTraceOption},
    {"byte-delay", required_argument, nullptr, kByteDelayOption},
    {"list-ports", no_argument, nullptr, kListPortsOption},
    {"simulate", no_argument, nullptr, kSimulateOption},
    {"listen", required_argument, nullptr, kListenOption},
    {"no-screen", no_argument, nullptr, kNoScreenOption},
    {"listen-xmlrpc", required_argument, nullptr, kListenXmlRpcOption},
    {"language", required_argument, nullptr, kLanguageOption},
    {nullptr, 0, nullptr, 0},
};

// A leading ':' makes a missing value come back as ':', apart from an unknown option.
constexpr const char* kShortOptions = ":hVs:";

// Messages use the long form whichever one was typed: a problem with -s is reported as --send.
std::string OptionName(int value) {
  switch (value) {
    case 'h': return "--help";
    case 'V': return "--version";
    case 's': return "--send";
    case kTraceOption: return "--trace";
    case kByteDelayOption: return "--byte-delay";
    case kListPortsOption: return "--list-ports";
    case kSimulateOption: return "--simulate";
    case kListenOption: return "--listen";
    case kNoScreenOption: return "--no-screen";
    case kListenXmlRpcOption: return "--listen-xmlrpc";
    case kLanguageOption: return "--language";
    default: return std::string("-") + static_cast<char>(value);
  }
}

// Also used for "--trace=", where getopt does deliver a value but an empty one.
std::string MissingValue(int value) {
  switch (value) {
    case 's': return "--send needs a word (a frequency in MHz or a command such as usb)";
    case kTraceOption: return "--trace needs a file name";
    case kByteDelayOption: return "--byte-delay needs a number of milliseconds, 0 to 500";
    case kListenOption: return "--listen needs a port, or an address and a port, e.g. 4532 or 0.0.0.0:4532";
    case kListenXmlRpcOption:
      return "--listen-xmlrpc needs a port, or an address and a port, e.g. 12345 or 0.0.0.0:12345";
    case kLanguageOption: return "--language needs the screens' language, " + platform::LanguageCodes();
    default: return OptionName(value) + " needs a value";
  }
}

// The option whose short form or code is `value`; null for none of ours.
const option* FindOption(int value) {
  for (const option& known : kLongOptions) {
    // The loop also meets the closing entry of zeros, which has no name and must not match a value
    // of 0.
    if (known.name != nullptr && known.val == value) return &known;
  }
  return nullptr;
}

// The option as the user wrote it, without any "=value".
std::string AsWritten(const char* argument) {
  // "--bogus=5" comes back as "--bogus"; a null argument gives an empty text.
  std::string text = argument != nullptr ? argument : "";
  if (const std::size_t equals = text.find('='); equals != std::string::npos) text.resize(equals);
  return text;
}

// The whole value must be a decimal number in range: no sign, no blanks, no unit.
bool ReadByteDelay(const char* value, int& delayMs, std::string& error) {
  const std::string text = value;
  // Checked before strtol, which would itself accept leading blanks, a sign and trailing text.
  // "+5", " 5" and "5ms" are all refused here.
  const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  // strtol sets errno when the number does not fit but does not clear it on success, so an old
  // ERANGE would otherwise look like a failure.
  errno = 0;
  const long number = digitsOnly ? std::strtol(text.c_str(), nullptr, 10) : 0;
  if (!digitsOnly || errno == ERANGE || number > kLongestByteDelayMs) {
    error = "--byte-delay takes a whole number of milliseconds from 0 to 500, not '" + text + "'";
    return false;
  }
  // The limit has been tested, so the number fits an int. On a refusal delayMs keeps the value it
  // had.
  delayMs = static_cast<int>(number);
  return true;
}

// A second operand. One that looks like an option is there because options
// ended before it: at "--", or, the POSIX way (POSIXLY_CORRECT), at the
// first operand.
std::string SecondDevice(const std::string& device, const std::string& operand, bool endMarked) {
  // A lone "-" is an operand to getopt, so it is reported as a second device and not as a
  // misplaced option.
  if (operand.size() < 2 || operand[0] != '-') {
    return "only one device can be given, not both " + device + " and " + operand;
  }
  return AsWritten(operand.c_str()) + " came after the device " + device + " and was not taken as an option: " +
         (endMarked ? "options end at --" : "with POSIXLY_CORRECT set, options end at the first word that is not one") +
         "; give the options before the device";
}

// Appends one address to the list of its option, or sets error and leaves the list alone. Each of
// the two options passes its own list, so the limit on the number of addresses counts for each
// separately.
void ReadListen(std::string_view option, const char* value, std::vector<net::ListenAddress>& addresses,
                std::string& error) {
  // Counted before the value is parsed, so one address too many gets this message even when it is
  // malformed.
  if (addresses.size() >= kMostListenAddresses) {
    error = std::string(option) + " can be given at most twice (an IPv4 and an IPv6 address)";
    return;
  }
  std::string problem;
  const std::optional<net::ListenAddress> address = net::ParseListenAddress(value, problem);
  if (!address) {
    error = std::string(option) + " " + problem;
    return;
  }
  for (const net::ListenAddress& earlier : addresses) {
    // An empty text from ListenClash means that the two addresses do not clash; otherwise the text
    // is the message itself.
    if (std::string clash = net::ListenClash(earlier, *address); !clash.empty()) {
      error = std::move(clash);
      return;
    }
  }
  addresses.push_back(*address);
}

// The problem with a language code that names none, from where it came.
std::string UnknownLanguage(std::string_view where, std::string_view code) {
  // Shared by --language and FT757_LANGUAGE; `where` opens the sentence, so the user sees which of
  // them to correct.
  return std::string(where) + " takes " + platform::LanguageCodes() + ", not '" + std::string(code) + "'";
}

// What the options mean together, once all are read.
std::string CheckCombination(const CommandLine& line) {
  // Can only be judged after the last option, since --no-screen may stand before the --listen it
  // needs. The first rule that is broken gives the message.
  if (line.noScreen && !line.Serves()) {
    return "--no-screen needs --listen or --listen-xmlrpc: without a screen the program only serves the network";
  }
  if (!line.listen.empty() && line.OneShot()) return "--send and --listen cannot be given together";
  if (!line.listenXmlRpc.empty() && line.OneShot()) return "--send and --listen-xmlrpc cannot be given together";
  return "";
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  CommandLine line;
  // getopt takes the first word for the program's name and starts reading at the second.
  std::vector<std::string> words = {"ft757cat"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only once words is complete, because growing the vector would move the
  // strings. optarg points into these strings as well, so words has to outlive the loop and the
  // reading of the operands.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  // getopt keeps its place in globals: 0 starts it afresh, and it prints nothing itself.
  optind = 0;
  opterr = 0;
  // Whether a "--" ended the options. Without POSIXLY_CORRECT an operand
  // that looks like an option can only come after one; with it, the options
  // end at the first operand, and a "--" counts only where the last call
  // took it (a "--" after the device is an operand like the device).
  bool endMarked = std::getenv("POSIXLY_CORRECT") == nullptr;
  for (;;) {
    // Where getopt stood before the call; needed to notice a "--" it stepped over and to find an
    // unknown long option.
    const int previous = optind;
    const int choice = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
    if (choice == -1) {
      // At the end of the options optind moves on only when getopt steps over a "--". The first
      // call starts from 0 although the first word to read is at 1, hence the max: for "-- dev"
      // optind goes to 2 and the mark is set, for "dev" alone it stays at 1 and is not.
      endMarked = endMarked || optind > std::max(previous, 1);
      break;
    }
    switch (choice) {
      case 'h':
        line.help = true;
        break;
      case 'V':
        line.version = true;
        break;
      case 's':
        // Repeated --send options add up in the order given, while a repeated --trace,
        // --byte-delay or --language replaces the earlier value.
        line.words.emplace_back(optarg);
        break;
      case kTraceOption:
        line.tracePath = optarg;
        if (line.tracePath.empty()) line.error = MissingValue(choice);
        break;
      case kByteDelayOption:
        // The returned bool is not needed, as a refusal also fills line.error, which is tested
        // after the switch.
        ReadByteDelay(optarg, line.byteDelayMs, line.error);
        break;
      case kListPortsOption:
        line.listPorts = true;
        break;
      case kSimulateOption:
        line.simulate = true;
        break;
      case kListenOption:
        ReadListen("--listen", optarg, line.listen, line.error);
        break;
      case kListenXmlRpcOption:
        ReadListen("--listen-xmlrpc", optarg, line.listenXmlRpc, line.error);
        break;
      case kNoScreenOption:
        line.noScreen = true;
        break;
      case kLanguageOption:
        line.language = platform::LanguageOfCode(optarg);
        if (!line.language) line.error = UnknownLanguage("--language", optarg);
        break;
      case ':': {
        // The BSD getopt of MinGW also says ':' for a value given to an
        // option that takes none.
        const option* known = FindOption(optopt);
        // An option that takes no value cannot lack one, so has_arg tells the two cases apart.
        line.error = known == nullptr || known->has_arg != no_argument
                         ? MissingValue(optopt)
                         : "option " + OptionName(optopt) + " takes no value";
        break;
      }
      default:
        // A known option with a value it does not take, or one we do not know.
        if (optopt != 0 && FindOption(optopt) != nullptr) {
          line.error = "option " + OptionName(optopt) + " takes no value";
        } else if (optopt != 0) {
          line.error = std::string("unknown option -") + static_cast<char>(optopt);
        } else {
          // getopt has normally stepped past the unknown word, which is then the one before
          // optind: for "--bogus" as the first word previous is 0, optind is 2 and the word is at
          // 1.
          const int at = optind > previous ? optind - 1 : previous;
          line.error = "unknown option " + AsWritten(argv[static_cast<std::size_t>(at)]);
        }
        break;
    }
    // Words after the first problem are not read, so a --help behind a faulty option is not seen.
    if (!line.error.empty()) return line;
  }
  // getopt has moved the operands behind the options, in argv, not in words.
  for (int at = optind; at < argc; ++at) {
    const std::string operand = argv[static_cast<std::size_t>(at)];
    // An empty device stands for "none given", here and in ChoosePort, so an empty operand must
    // not be stored as one.
    if (operand.empty()) {
      line.error = "the device name is empty";
    } else if (!line.device.empty()) {
      line.error = SecondDevice(line.device, operand, endMarked);
    } else {
      line.device = operand;
    }
    if (!line.error.empty()) return line;
  }
  if (line.simulate && !line.device.empty()) {
    // Set even when --help or --version was given, unlike the combination rules that follow.
    line.error = "--simulate takes the place of a device; give one or the other, not " + line.device;
  }
  // Help and version answer whatever else is given.
  if (line.error.empty() && !line.help && !line.version) line.error = CheckCombination(line);
  return line;
}

// A variable that is set but empty counts as not set, so the fallback is used and no empty name is
// passed on.
std::string ChoosePort(std::string_view argument, const char* environment, std::string_view fallback) {
  if (!argument.empty()) return std::string(argument);
  if (environment != nullptr && *environment != '\0') return environment;
  return std::string(fallback);
}

// The option wins, then the variable, then German. The variable is not even looked at when the
// option is there, so a wrong code in it does no harm then. An empty result comes only with error
// filled in; in the other cases error is left as it was.
std::optional<platform::Language> ChooseLanguage(std::optional<platform::Language> option, const char* environment,
                                                 std::string& error) {
  if (option) return option;
  if (environment == nullptr || *environment == '\0') return platform::Language::kGerman;
  const std::optional<platform::Language> language = platform::LanguageOfCode(environment);
  if (!language) error = UnknownLanguage("FT757_LANGUAGE", environment);
  return language;
}

std::string VersionText() { return platform::ProgramVersionText("ft757cat"); }

// One text serves both kinds of port naming; the device names, the log file and the stop signals
// come from ports, and only the paragraph on finding a device is chosen as a whole.
std::string HelpText(const PortNaming& ports) {
  const std::string example(ports.example);
  const std::string fallback(ports.fallback);
  // The fallback device decides which naming this is, so another naming with the same fallback
  // would also get the by-id sentence.
  const bool posix = ports.fallback == kPosixPorts.fallback;
  // Neighbouring literals are joined by the compiler, but + needs a std::string on one side, and
  // the conditional needs its parentheses because + binds tighter than ?:. The limits are spelled
  // out in the text, as in MissingValue and ReadByteDelay: a change of kLongestByteDelayMs, of the
  // tuning range or of the command words has to be carried over by hand.
  return
      "Usage: ft757cat [OPTION]... [DEVICE]\n"
      "\n"
      "Remote control for the Yaesu FT-757 GXII over its CAT serial line. Without\n"
      "--send it is a full-screen program in the terminal (80x25 or larger); with\n"
      "--send it sends the given commands at once, one block each, and ends. With\n"
      "--listen logging and digital-mode programs drive the radio too, through the\n"
      "network rig-control protocol (their \"network rig\", usually port 4532), and\n"
      "with --listen-xmlrpc those set up for the GUI rig controller (\"FLRig\",\n"
      "host 127.0.0.1, port 12345), through its XML-RPC protocol.\n"
      "\n"
      "DEVICE is the serial device, e.g. " + example + ". Without it the variable\n"
      "FT757_PORT names the device, and without that the program uses " + fallback + ".\n" +
      (posix ? "The names under /dev/serial/by-id/ stay the same whichever USB socket an\n"
               "adapter is in; --list-ports shows them.\n"
             : "--list-ports shows the ports there are.\n") +
      "The line runs at 4800 baud, 8 data bits, no parity, 2 stop bits, no flow\n"
      "control; the port is held exclusively while the program runs.\n"
      "\n"
      "Options:\n"
      "  -s, --send WORD    send WORD and end, without a screen; may be repeated,\n"
      "                     the words go out in order. Every word is checked first:\n"
      "                     if one is not valid, nothing is sent\n"
      "      --trace FILE   append a line to FILE for every command block sent or\n"
      "                     not sent: local time, device, the six bytes in hex and\n"
      "                     the command in words; in the screen program also where\n"
      "                     the block came from (keys, or a client's address)\n"
      "      --byte-delay MS\n"
      "                     pause MS milliseconds (0-500, default 0) after each byte\n"
      "                     of a block, for radios and adapters that lose bytes sent\n"
      "                     back to back\n"
      "      --simulate     use the simulated radio inside the program in place of\n"
      "                     a port, to try it without a radio; at the end it tells\n"
      "                     what the radio received\n"
      "      --list-ports   list the serial ports there are and end\n"
      "      --listen [HOST:]PORT\n"
      "                     serve the network rig-control protocol on PORT (1-65535)\n"
      "                     of HOST, 127.0.0.1 unless given ([::1]:4532,\n"
      "                     0.0.0.0:4532 for the whole network: anyone who reaches\n"
      "                     it can change the radio's frequency); up to twice\n"
      "      --listen-xmlrpc [HOST:]PORT\n"
      "                     serve the XML-RPC rig protocol on PORT of HOST the same\n"
      "                     way, for programs whose rig is \"FLRig\" (usually\n"
      "                     12345); with --listen or alone. PTT there is only\n"
      "                     remembered: key the radio by VOX or a separate line\n"
      "      --no-screen    with --listen or --listen-xmlrpc: serve without a screen\n"
      "                     or terminal, one line per client event on standard\n"
      "                     error, until " + std::string(ports.stopSignals) + "\n"
      "      --language LANG\n"
      "                     the language of the screens: de (German, the default)\n"
      "                     or en (English); what is sent, the trace and the\n"
      "                     reports stay the same\n"
      "  -h, --help         show this text and end\n"
      "  -V, --version      show the version and end\n"
      "\n"
      "Words for --send (letters in either case):\n"
      "  a frequency in MHz   0.15 to 29.99998, e.g. 14.074, .5 or 1.4074E1, as the\n"
      "                       frequency dialog reads it; a point, no comma\n"
      "  lsb, usb, cw-w, cw-n, am, fm\n"
      "                       the operating mode\n"
      "  vfo-a, vfo-b         VFO A or VFO B\n"
      "  split-on, split-off  split operation on or off\n"
      "  up, down             one step up or down\n"
      "  ham-steps            steps limited to the amateur bands\n"
      "  all-steps            500 kHz steps over the whole range\n"
      "A frequency goes out to the nearest 100 Hz (the radio's 10 Hz digit is\n"
      "always 0), so 29.99998 goes out as 30 MHz.\n"
      "\n"
      "Each block sent is reported as one line on standard output, in hex and in\n"
      "words. For example:\n"
      "  ft757cat --send 14.074 --send usb " + example + "\n"
      "  ft757cat --trace " + std::string(ports.logFile) + " " + example + "\n"
      "  ft757cat --simulate\n"
      "  ft757cat --listen 4532 " + example + "\n"
      "  ft757cat --listen 4532 --listen-xmlrpc 12345 " + example + "\n"
      "\n"
      "Environment:\n"
      "  FT757_PORT       the serial device when no DEVICE is given\n"
      "  FT757_LANGUAGE   the language of the screens when --language is not\n"
      "                   given: de or en (the locale does not choose it)\n"
      "\n"
      "Exit status: 0 done (also when " + std::string(ports.stopSignals) + " ends --no-screen);\n"
      "1 the port, the terminal or the network port failed; 2 a usage error\n"
      "(nothing was sent); 128+n ended by signal n.\n";
}

}  // namespace ft757::run
