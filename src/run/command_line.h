#pragma once
// The program's command line: ft757cat [OPTION]... [DEVICE]. Without
// arguments the program is the full-screen remote control; with --send it
// sends the given commands at once and ends, without a screen.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/listen_address.h"
#include "platform/language.h"

namespace ft757::run {

// Each network port may be served on two addresses (IPv4 and IPv6).
inline constexpr std::size_t kMostListenAddresses = 2;

struct CommandLine {
  bool help = false;
  bool version = false;
  bool listPorts = false;                        // --list-ports
  bool simulate = false;                         // --simulate: the simulated radio, no port
  std::string device;                            // the DEVICE argument; empty when none was given
  std::string tracePath;                         // --trace FILE; empty: no trace
  int byteDelayMs = 0;                           // --byte-delay MS
  std::vector<std::string> words;                // --send WORD, in the order given
  std::vector<net::ListenAddress> listen;        // --listen [HOST:]PORT, in the order given
  std::vector<net::ListenAddress> listenXmlRpc;  // --listen-xmlrpc [HOST:]PORT, in the order given
  bool noScreen = false;                         // --no-screen: serve the network without a screen
  std::optional<platform::Language> language;    // --language; none: FT757_LANGUAGE, else German
  std::string error;                             // a usage error; empty when the line is fine

  bool OneShot() const { return !words.empty(); }
  // Either network port is served.
  bool Serves() const { return !listen.empty() || !listenXmlRpc.empty(); }
};

inline constexpr const char* kDefaultPort = "/dev/ttyS0";

// The serial ports as the platform names them: the first one, used when
// none is named, and one for the examples; and a trace file for them.
struct PortNaming {
  std::string_view fallback;
  std::string_view example;
  std::string_view logFile;
  std::string_view stopSignals;  // what ends a run without a screen
};
inline constexpr PortNaming kPosixPorts{kDefaultPort, "/dev/ttyUSB0", "~/ft757.log", "SIGTERM or Ctrl-C"};
inline constexpr PortNaming kWindowsPorts{"COM1", "COM3", "ft757.log", "Ctrl-C or Ctrl-Break"};
inline constexpr int kLongestByteDelayMs = 500;

// `arguments` are those after the program's name. GNU conventions: long
// options as --opt=value and --opt value, -- ends the options, options and
// the device in any order.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// The device argument wins over FT757_PORT (`environment`, null when unset),
// which wins over the first serial port.
std::string ChoosePort(std::string_view argument, const char* environment, std::string_view fallback = kDefaultPort);

// The screens' language: the option wins over FT757_LANGUAGE (`environment`,
// null when unset), which wins over German. A variable that names no
// language leaves nothing, with the problem in `error`.
std::optional<platform::Language> ChooseLanguage(std::optional<platform::Language> option, const char* environment,
                                                 std::string& error);

std::string HelpText(const PortNaming& ports = kPosixPorts);
// "ft757cat 1.0.0", the copyright and the licence, a line each.
std::string VersionText();

}  // namespace ft757::run
