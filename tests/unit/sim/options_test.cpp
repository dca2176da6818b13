/*
 * Checks how the simulator's command line is parsed, without starting the simulator. Parsing
 * reports a mistake through the error text of its result, and an empty error means that the
 * options can be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/sim_options.h"

namespace ft757::sim {
namespace {

ParsedOptions Parse(std::vector<std::string_view> args) { return ParseSimOptions(args); }

TEST(SimOptions, TakesEveryOptionInEitherForm) {
  const ParsedOptions parsed = Parse({"--once", "--log", "out.log", "--link=/tmp/port", "--state"});
  // Stops here on an error, since the option values below would then mean nothing.
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.once);
  EXPECT_TRUE(parsed.options.showState);
  EXPECT_FALSE(parsed.options.help);
  EXPECT_EQ(parsed.options.logPath, "out.log");
  EXPECT_EQ(parsed.options.linkPath, "/tmp/port");
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-V"}).options.version);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  // Both ways of giving a value, after "=" or as the next argument, may be mixed in one call.
  EXPECT_EQ(Parse({"--log=a", "--link", "b"}).options.logPath, "a");
}

TEST(SimOptions, RefusesWhatItDoesNotKnow) {
  // Covers a missing value, an empty value in both forms, a shortened option name and an operand.
  // The last case shows that a good option in front does not hide a bad one.
  const std::vector<std::vector<std::string_view>> cases = {
      {"--log"}, {"--link"}, {"--log="}, {"--log", ""}, {"--onc"}, {"port"}, {"--once", "-x"},
  };
  for (const auto& args : cases) {
    EXPECT_NE(Parse(args).error, "") << (args.empty() ? "" : args.back());
  }
}

// In the words ft757cat uses for the same mistakes.
TEST(SimOptions, SaysWhatIsWrongAsFt757catSaysIt) {
  // An option is cut at its "=" before it is looked up, so "--bogus=1" is reported as --bogus. The
  // "=" alone already counts as giving a value: "--help=" is refused like "--once=1".
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"--onc"}, "unknown option --onc"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"--once=1"}, "option --once takes no value"},
      {{"--state=yes"}, "option --state takes no value"},
      {{"--help="}, "option --help takes no value"},
      {{"--version=2"}, "option --version takes no value"},
      {{"--log"}, "--log needs a file name"},
      {{"--link="}, "--link needs a path"},
      {{"port"}, "no operand is taken, not port"},
  };
  for (const auto& [args, error] : cases) {
    EXPECT_EQ(Parse(args).error, error) << args.front();
  }
}

TEST(SimOptions, TheHelpSaysTheStateIsAModel) {
  const std::string help = SimHelpText();
  EXPECT_NE(help.find("a model, not the radio"), std::string::npos);
  for (const char* option : {"--log FILE", "--link PATH", "--once", "--state", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace ft757::sim
