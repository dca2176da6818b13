/*
 * Checks the program's command line from the argument list to the text a user sees. Lists of words
 * go through ParseCommandLine, which answers with a CommandLine whose error string is empty on
 * success and otherwise holds the complaint to show. The port choice, the help and version texts,
 * the usage error line and the escaping of control characters are each called directly with fixed
 * inputs and compared with exact text or fragments of it. Most tests are tables run in a loop, so
 * a new case is usually one more row. One test also changes the process environment and must
 * restore it, since option parsing depends on POSIXLY_CORRECT.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/escaped_text.h"
#include "run/command_line.h"
#include "run/messages.h"

namespace ft757::run {
namespace {

using Args = std::vector<std::string>;

// Each row states the whole expected result, so a row with one option also proves that the other
// fields keep their defaults. Options are mixed with the device before, between and after them, in
// the separate, the = and the attached short form: "-s", "up", "-sdown" must give the words up and
// down in that order.
TEST(CommandLine, ReadsOptionsAndTheDeviceInAnyOrder) {
  struct Case {
    Args args;
    // Empty means that no device was given. An empty device argument is an error of its own, so
    // the two cannot be confused.
    std::string device;
    std::vector<std::string> words;
    std::string trace;
    // Milliseconds; 0 is both the default and the lowest value accepted.
    int delay;
    bool help;
    bool version;
  };
  const Case cases[] = {
      {{}, "", {}, "", 0, false, false},
      {{"/dev/ttyUSB0"}, "/dev/ttyUSB0", {}, "", 0, false, false},
      {{"--send", "14.074", "--send=usb", "/dev/ttyUSB0"}, "/dev/ttyUSB0", {"14.074", "usb"}, "", 0, false, false},
      {{"/dev/ttyUSB0", "-s", "up", "-sdown"}, "/dev/ttyUSB0", {"up", "down"}, "", 0, false, false},
      {{"--trace", "t.log", "--byte-delay=40", "dev"}, "dev", {}, "t.log", 40, false, false},
      {{"--byte-delay", "0", "--trace=x"}, "", {}, "x", 0, false, false},
      {{"--byte-delay", "500"}, "", {}, "", 500, false, false},
      // A value may start with a dash; after -- everything is the device.
      {{"--send", "-5", "--", "--help"}, "--help", {"-5"}, "", 0, false, false},
      {{"-h"}, "", {}, "", 0, true, false},
      {{"--help", "/dev/ttyS1"}, "/dev/ttyS1", {}, "", 0, true, false},
      {{"-V"}, "", {}, "", 0, false, true},
      {{"--vers"}, "", {}, "", 0, false, true},  // an unambiguous abbreviation
  };
  for (const Case& c : cases) {
    // The checks below sit in a loop, so without this trace a failure would not tell which
    // arguments it belongs to.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.device, c.device);
    EXPECT_EQ(line.words, c.words);
    // One-shot mode follows from the words alone: a single --send is enough, and neither a device
    // nor a trace file turns it on.
    EXPECT_EQ(line.OneShot(), !c.words.empty());
    EXPECT_EQ(line.tracePath, c.trace);
    EXPECT_EQ(line.byteDelayMs, c.delay);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
  }
}

// Compares the full message, so any change of wording in the parser has to be made here too. The
// other fields of a refused line are left unchecked.
TEST(CommandLine, NamesWhatIsWrong) {
  // The delay rows mark the edges of the number reader: 501 is just past the limit, while "40ms"
  // and " 40" fail because the whole value must be a number, with nothing before or after it. The
  // twenty-digit value must be refused as out of range instead of wrapping round into 0 to 500,
  // and the message quotes it as typed.
  const struct {
    Args args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=1", "dev"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--help=yes"}, "option --help takes no value"},
      {{"--send"}, "--send needs a word (a frequency in MHz or a command such as usb)"},
      {{"dev", "-s"}, "--send needs a word (a frequency in MHz or a command such as usb)"},
      {{"--trace"}, "--trace needs a file name"},
      {{"--trace="}, "--trace needs a file name"},
      {{"--byte-delay"}, "--byte-delay needs a number of milliseconds, 0 to 500"},
      {{"--byte-delay", "501"}, "--byte-delay takes a whole number of milliseconds from 0 to 500, not '501'"},
      {{"--byte-delay=-1"}, "--byte-delay takes a whole number of milliseconds from 0 to 500, not '-1'"},
      {{"--byte-delay=40ms"}, "--byte-delay takes a whole number of milliseconds from 0 to 500, not '40ms'"},
      {{"--byte-delay= 40"}, "--byte-delay takes a whole number of milliseconds from 0 to 500, not ' 40'"},
      {{"--byte-delay="}, "--byte-delay takes a whole number of milliseconds from 0 to 500, not ''"},
      {{"--byte-delay", "99999999999999999999"},
       "--byte-delay takes a whole number of milliseconds from 0 to 500, not '99999999999999999999'"},
      {{"--listen"}, "--listen needs a port, or an address and a port, e.g. 4532 or 0.0.0.0:4532"},
      {{"--listen", "0"}, "--listen '0': the port must be a number from 1 to 65535"},
      {{"--listen", "1", "--listen", "2", "--listen", "3"},
       "--listen can be given at most twice (an IPv4 and an IPv6 address)"},
      {{"--no-screen"},
       "--no-screen needs --listen or --listen-xmlrpc: without a screen the program only serves the network"},
      {{"--listen-xmlrpc"}, "--listen-xmlrpc needs a port, or an address and a port, e.g. 12345 or 0.0.0.0:12345"},
      {{"--listen-xmlrpc", "localhost:"}, "--listen-xmlrpc 'localhost:': the port must be a number from 1 to 65535"},
      {{"--listen-xmlrpc", "1", "--listen-xmlrpc", "2", "--listen-xmlrpc", "3"},
       "--listen-xmlrpc can be given at most twice (an IPv4 and an IPv6 address)"},
      {{"--listen-xmlrpc", "12345", "-s", "usb"}, "--send and --listen-xmlrpc cannot be given together"},
      {{"--listen", "4532", "--listen=127.0.0.1:4532"}, "--listen 127.0.0.1:4532 is given twice"},
      {{"--listen", "[::ffff:127.0.0.1]:4532"},
       "--listen '[::ffff:127.0.0.1]:4532' is the IPv4 address 127.0.0.1 written as IPv6, which an IPv6 port does "
       "not serve: give it as 127.0.0.1:4532"},
      {{"--no-screen=1", "--listen", "4532"}, "option --no-screen takes no value"},
      {{"--listen", "4532", "-s", "usb"}, "--send and --listen cannot be given together"},
      {{"/dev/a", "/dev/b"}, "only one device can be given, not both /dev/a and /dev/b"},
      {{""}, "the device name is empty"},
      {{"--simulate", "/dev/a"}, "--simulate takes the place of a device; give one or the other, not /dev/a"},
      {{"--simulate=yes"}, "option --simulate takes no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
  }
}

TEST(CommandLine, ReadsTheNetworkPortWithTheOtherOptions) {
  const CommandLine line = ParseCommandLine(
      Args{"--listen", "4532", "/dev/ttyUSB0", "--no-screen", "--listen=[::1]:4533", "--trace", "t", "--byte-delay", "5"});
  EXPECT_EQ(line.error, "");
  // ASSERT rather than EXPECT, because the next lines index both entries and would read past the
  // end of a shorter list.
  ASSERT_EQ(line.listen.size(), 2u);
  EXPECT_EQ(ListenText(line.listen[0]), "127.0.0.1:4532");
  EXPECT_EQ(ListenText(line.listen[1]), "[::1]:4533");
  EXPECT_TRUE(line.noScreen);
  EXPECT_EQ(line.device, "/dev/ttyUSB0");
  EXPECT_EQ(line.tracePath, "t");
  EXPECT_EQ(line.byteDelayMs, 5);
  // The counterpart of the check above: a port alone must not switch the screen off.
  EXPECT_FALSE(ParseCommandLine(Args{"--listen", "4532"}).noScreen);
  // The XML-RPC port alone, or beside the line protocol's, each up to twice.
  const CommandLine xmlRpc =
      ParseCommandLine(Args{"--listen-xmlrpc", "12345", "--no-screen", "--listen", "4532", "--listen-xmlrpc=[::1]:12345"});
  EXPECT_EQ(xmlRpc.error, "");
  ASSERT_EQ(xmlRpc.listenXmlRpc.size(), 2u);
  EXPECT_EQ(ListenText(xmlRpc.listenXmlRpc[0]), "127.0.0.1:12345");
  EXPECT_EQ(ListenText(xmlRpc.listenXmlRpc[1]), "[::1]:12345");
  EXPECT_EQ(xmlRpc.listen.size(), 1u);
  // Either kind of port satisfies --no-screen; the error table holds the case with neither.
  EXPECT_EQ(ParseCommandLine(Args{"--listen-xmlrpc", "12345", "--no-screen"}).error, "");
  // Help answers whatever else is given.
  EXPECT_EQ(ParseCommandLine(Args{"--no-screen", "--help"}).error, "");
}

// Options end at the first operand the POSIX way, and at -- always: an option
// after that is named, with why it was not taken as one.
TEST(CommandLine, AnOptionAfterTheEndOfTheOptionsIsNamedWithWhy) {
  // Holds whether or not POSIXLY_CORRECT is set, since the "--" comes first and is the reason
  // given.
  EXPECT_EQ(ParseCommandLine(Args{"--", "/dev/a", "--send", "usb"}).error,
            "--send came after the device /dev/a and was not taken as an option: options end at --; give the "
            "options before the device");
#ifndef _WIN32
  // The variable belongs to the whole process, so every result that needs it is stored first and
  // compared only after it is removed; later tests would otherwise parse by the POSIX order.
  // Windows has no setenv, hence the guard.
  setenv("POSIXLY_CORRECT", "1", 1);
  const std::string afterDevice = ParseCommandLine(Args{"/dev/a", "--trace=t.log", "-s", "usb"}).error;
  // The second word does not look like an option, so the ordinary two-device message is expected,
  // with no talk of where options end.
  const std::string plainSecond = ParseCommandLine(Args{"/dev/a", "/dev/b"}).error;
  // A "--" after the device is an operand too, and no end of the options.
  const std::string markAfterDevice = ParseCommandLine(Args{"/dev/a", "--", "--send", "usb"}).error;
  const std::string markBeforeDevice = ParseCommandLine(Args{"--", "/dev/a", "--send", "usb"}).error;
  // Here "--" is the file name that --trace takes, not the end mark. The options therefore end at
  // /dev/a, and the message must blame POSIXLY_CORRECT instead of "--".
  const std::string markAsValue = ParseCommandLine(Args{"--trace", "--", "/dev/a", "--send", "usb"}).error;
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(markAfterDevice,
            "-- came after the device /dev/a and was not taken as an option: with POSIXLY_CORRECT set, "
            "options end at the first word that is not one; give the options before the device");
  EXPECT_EQ(markBeforeDevice,
            "--send came after the device /dev/a and was not taken as an option: options end at --; give the "
            "options before the device");
  EXPECT_EQ(markAsValue,
            "--send came after the device /dev/a and was not taken as an option: with POSIXLY_CORRECT set, "
            "options end at the first word that is not one; give the options before the device");
  // Only the option's name is quoted: the word was --trace=t.log, and the =t.log is dropped.
  EXPECT_EQ(afterDevice,
            "--trace came after the device /dev/a and was not taken as an option: with POSIXLY_CORRECT set, "
            "options end at the first word that is not one; give the options before the device");
  EXPECT_EQ(plainSecond, "only one device can be given, not both /dev/a and /dev/b");
  // Without the variable the same line is fine.
  EXPECT_EQ(ParseCommandLine(Args{"/dev/a", "--trace=t.log", "-s", "usb"}).error, "");
#endif
}

// An empty variable counts as unset, the same as a null one. The third argument replaces only the
// last resort: with the Windows fallback COM1, a given COM10 still wins.
TEST(CommandLine, TheDeviceWinsOverTheEnvironmentWhichWinsOverTheFirstPort) {
  EXPECT_EQ(ChoosePort("/dev/ttyUSB1", "/dev/ttyUSB0"), "/dev/ttyUSB1");
  EXPECT_EQ(ChoosePort("", "/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(ChoosePort("", ""), "/dev/ttyS0");
  EXPECT_EQ(ChoosePort("", nullptr), "/dev/ttyS0");
  EXPECT_EQ(ChoosePort("", nullptr, kWindowsPorts.fallback), "COM1");
  EXPECT_EQ(ChoosePort("COM10", "COM3", kWindowsPorts.fallback), "COM10");
}

// The help is searched for fragments, so its prose may change freely as long as these spellings
// stay; the version text is compared whole.
TEST(CommandLine, HelpNamesEveryOptionAndTheVariable) {
  const std::string help = HelpText();
  for (const char* name : {"Usage: ft757cat [OPTION]... [DEVICE]", "-s, --send WORD", "--trace FILE", "--byte-delay MS",
                           "--listen [HOST:]PORT", "--listen-xmlrpc [HOST:]PORT", "--no-screen", "--language LANG",
                           "-h, --help", "-V, --version", "FT757_PORT", "FT757_LANGUAGE", "/dev/ttyS0"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(VersionText(),
            "ft757cat 1.0.0\n"
            "Copyright (C) 2026 The ft757cat authors\n"
            "MIT License: free to use, copy, change and pass on, with no warranty; see the LICENSE file.\n");
  // The Windows build names COM ports, and no device of POSIX.
  const std::string windows = HelpText(kWindowsPorts);
  EXPECT_NE(windows.find("e.g. COM3."), std::string::npos) << windows;
  EXPECT_NE(windows.find("the program uses COM1."), std::string::npos) << windows;
  // Looks for the bare prefix, so a POSIX path left in any example or default of the Windows help
  // fails here.
  EXPECT_EQ(windows.find("/dev/"), std::string::npos) << windows;
}

// The message can quote what the user typed, so escape sequences in it must not reach the
// terminal. The line break inside becomes \x0a, which leaves the final one as the only real one.
TEST(CommandLine, AUsageErrorIsOneLineWithItsControlCharactersEscaped) {
  EXPECT_EQ(UsageErrorLine("unknown option --x\x1b[2J\n\x07"),
            "ft757cat: unknown option --x\\e[2J\\x0a\\x07 (see ft757cat --help)\n");
}

// Expected texts double the backslash because the output holds the escape as visible characters.
// Some literals are split in two since a hex escape swallows every hex digit after it: "\x07b"
// would be the single byte 0x7b.
TEST(EscapedText, ShowsControlCharactersAsEscapes) {
  const struct {
    std::string text;
    // Spares the line feed only; a carriage return is escaped even when this is true.
    bool keepLineBreaks;
    std::string shown;
  } cases[] = {
      {"/dev/ttyUSB0", false, "/dev/ttyUSB0"},
      {"/tmp/\x1b[2J", false, "/tmp/\\e[2J"},
      {"a\x07" "b\x7f" "c\td", false, "a\\x07b\\x7fc\\x09d"},
      {"line\nhint", false, "line\\x0ahint"},
      {"line\nhint\r", true, "line\nhint\\x0d"},
      // UTF-8 letters stay; the C1 controls in their UTF-8 form do not.
      {"Ger\xc3\xa4t \xc2\x9b" "2J \xc2\xa0", false, "Ger\xc3\xa4t \\xc2\\x9b" "2J \xc2\xa0"},
      {std::string("nul\0end", 7), false, "nul\\x00end"},
      // The eight-bit C1 controls as bytes of their own, which a terminal
      // that reads eight-bit controls carries out; inside a UTF-8 letter the
      // same bytes stay, and a Latin-1 letter stays as it is.
      {"/tmp/\x9b" "2J\x90q\x9c", false, "/tmp/\\x9b" "2J\\x90q\\x9c"},
      {"\xe2\x94\x80\xe2\x95\x9b \xf0\x9f\x93\xbb", false, "\xe2\x94\x80\xe2\x95\x9b \xf0\x9f\x93\xbb"},
      {"\xe2\x94 \x85 caf\xe9", false, "\xe2\\x94 \\x85 caf\xe9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The cut-off letter shows the rule byte by byte: e2 94 lacks its third byte, so e2 passes as
    // a Latin-1 letter, while 94 and the later 85 fall in 80 to 9f and are escaped. In c2 9b both
    // bytes are escaped, but c2 a0 lies just past that range and stays.
    EXPECT_EQ(platform::EscapeControls(c.text, c.keepLineBreaks), c.shown);
  }
}

}  // namespace
}  // namespace ft757::run
