// Which terminal types can show the page, told from their terminfo entries.

#include <gtest/gtest.h>

#include <string>

#include "platform/posix/terminal_type.h"
#include "pseudo_terminal.h"

namespace ft757::platform::posix {
namespace {

TEST(UnusableTerminal, NamesWhatIsMissingAndWritesNothing) {
  PseudoTerminal tty(80, 25);
  ASSERT_TRUE(tty.Ok());
  // Too long for terminfo to look up, which is not the same as no terminfo.
  const std::string longName(1000, 'x');
  struct Case {
    const char* type;
    std::string says;  // empty: usable
  };
  const Case cases[] = {
      {"xterm-256color", ""},
      {"linux", ""},
      {"vt100", ""},
      {"dumb", "the terminal type \"dumb\" (TERM) cannot place the cursor, which ft757cat needs"},
      {"nosuchterm", "the terminal type \"nosuchterm\" (TERM) is unknown here: no terminfo entry for it"},
      {longName.c_str(), "the terminal type \"" + longName + "\" (TERM) is unknown here: no terminfo entry for it"},
  };
  for (const Case& c : cases) {
    const std::string why = UnusableTerminal(c.type, fileno(tty.Out()));
    if (c.says.empty()) {
      EXPECT_EQ(why, "") << c.type;
    } else {
      EXPECT_EQ(why, c.says + "\nset TERM to your terminal's type, e.g. TERM=xterm-256color") << c.type;
    }
  }
  EXPECT_EQ(tty.Take(), "");
}

}  // namespace
}  // namespace ft757::platform::posix
