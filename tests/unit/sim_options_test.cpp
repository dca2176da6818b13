/*
 * Feeds argument lists to ParseSimOptions and checks the options or the error that come back. An
 * empty error means the arguments were accepted, so the accepting test checks it before it looks
 * at the options. The help text is searched for the option names and for the note on the shown
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_options.h"

namespace ft757::sim {
namespace {

ParsedOptions Parse(std::vector<std::string_view> args) { return ParseSimOptions(args); }

TEST(SimOptions, TakesEveryOptionInEitherForm) {
  const ParsedOptions parsed = Parse({"--once", "--log", "out.log", "--link=/tmp/port", "--state"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.once);
  EXPECT_TRUE(parsed.options.showState);
  EXPECT_FALSE(parsed.options.help);
  EXPECT_EQ(parsed.options.logPath, "out.log");
  EXPECT_EQ(parsed.options.linkPath, "/tmp/port");
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-V"}).options.version);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  EXPECT_EQ(Parse({"--log=a", "--link", "b"}).options.logPath, "a");
}

TEST(SimOptions, RefusesWhatItDoesNotKnow) {
  // Covers a value that is missing, a value that is empty in either form, a shortened option name,
  // a bare word, and an unknown option after a good one.
  const std::vector<std::vector<std::string_view>> cases = {
      {"--log"}, {"--link"}, {"--log="}, {"--log", ""}, {"--onc"}, {"port"}, {"--once", "-x"},
  };
  for (const auto& args : cases) {
    // The label is the last argument; back() must not be called on an empty list, hence the check.
    EXPECT_NE(Parse(args).error, "") << (args.empty() ? "" : args.back());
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
