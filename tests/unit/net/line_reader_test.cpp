// A client's bytes into request lines: line ends, lines cut across reads,
// the last line at the end of the sending, and lines too long, refused once
// and skipped to their end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/line_reader.h"

namespace ft757::net {
namespace {

// Every item the reader gives for the pieces fed one after another: the
// line itself, or "<too long>".
std::vector<std::string> Items(const std::vector<std::string>& pieces, bool ended = false, std::size_t limit = 8) {
  LineReader reader(limit);
  std::vector<std::string> items;
  const auto take = [&] {
    while (const std::optional<ClientLine> line = reader.Next()) items.push_back(line->tooLong ? "<too long>" : line->text);
  };
  for (const std::string& piece : pieces) {
    reader.Feed(piece);
    take();
  }
  if (ended) {
    reader.End();
    take();
  }
  return items;
}

using Lines = std::vector<std::string>;

TEST(LineReader, LinesAndTheirEnds) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    Lines items;
  } cases[] = {
      {"LF", {"f\n"}, {"f"}},
      // The LF of a CR LF ends an empty line.
      {"CR LF", {"f\r\n"}, {"f", ""}},
      {"CR alone", {"f\r"}, {"f"}},
      {"several at once", {"f\nm\r\nv\rs\n"}, {"f", "m", "", "v", "s"}},
      {"cut across reads", {"F 70", "7", "4\r", "\n"}, {"F 7074", ""}},
      {"no line end yet", {"f\nm"}, {"f"}},
      {"empty lines are lines", {"\n\n"}, {"", ""}},
      {"the limit itself", {"12345678\n"}, {"12345678"}},
      {"the limit and CR LF", {"12345678\r", "\n"}, {"12345678", ""}},
      {"one past the limit", {"123456789\n", "f\n"}, {"<too long>", "f"}},
      {"too long, refused before its end comes", {"1234567890"}, {"<too long>"}},
      {"the rest skipped across reads", {"1234567890", "abcdefghijkl", "mnop\nf\n"}, {"<too long>", "f"}},
      {"the rest skipped up to its LF only", {"1234567890abc\nm\n"}, {"<too long>", "m"}},
      {"two too long", {"1234567890\n1234567890\n"}, {"<too long>", "<too long>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.pieces), c.items) << c.what;
}

TEST(LineReader, TheEndOfTheSendingEndsTheLastLine) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    Lines items;
  } cases[] = {
      {"a last line without its end", {"f\nF 71230"}, {"f", "F 71230"}},
      {"every line ended already", {"f\n"}, {"f"}},
      {"nothing sent", {}, {}},
      {"the limit itself", {"12345678"}, {"12345678"}},
      {"too long, refused once", {"123456789"}, {"<too long>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.pieces, true), c.items) << c.what;
}

TEST(LineReader, HoldsOnlyWhatNoLineEndFollowedYet) {
  LineReader reader(1024);
  reader.Feed(std::string(100000, 'x'));
  const std::optional<ClientLine> line = reader.Next();
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->tooLong);
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Buffered(), 0u);
  reader.Feed(std::string(100000, 'y') + "\nf\nm");
  EXPECT_EQ(reader.Next()->text, "f");
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Buffered(), 1u);
}

}  // namespace
}  // namespace ft757::net
