// One file or one port under two names: the trace is never the radio's port.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win32/same_file.h"

namespace ft757::platform::win32 {
namespace {

// A path that names no file is not the same even as itself: the last row gives one spelling twice
// and expects false.
TEST(SameWindowsFile, TellsOnePortOrFileUnderTwoNamesFromTwo) {
  // The unnamed stream closes at the end of its statement, so both files are written and closed
  // before the first comparison, and the rows naming them meet real files.
  std::ofstream("C:\\ft757-same-a.txt") << "a";
  std::ofstream("C:\\ft757-same-b.txt") << "b";
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"COM9", "COM9", true},
      {"COM9", "\\\\.\\com9", true},
      {"com9:", "C:\\any\\COM9", true},
      {"COM9", "\\\\?\\COM9", true},
      {"\\\\?\\com9", "\\\\.\\COM9", true},
      {"COM9", "\\\\?\\C:\\ft757-same-a.txt", false},
      {"\\\\?\\C:\\ft757-same-a.txt", "C:\\ft757-same-a.txt", true},
      {"COM9", "COM10", false},
      {"COM9", "C:\\ft757-same-a.txt", false},
      {"C:\\ft757-same-a.txt", "C:\\windows\\..\\FT757-SAME-A.TXT", true},
      {"C:\\ft757-same-a.txt", "C:\\ft757-same-b.txt", false},
      {"C:\\ft757-no-such-file.txt", "C:\\ft757-no-such-file.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameWindowsFile(c.a, c.b), c.same) << c.a << " / " << c.b;
  // EXPECT_EQ does not leave the test, so a failed row still reaches this removal.
  std::remove("C:\\ft757-same-a.txt");
  std::remove("C:\\ft757-same-b.txt");
}

}  // namespace
}  // namespace ft757::platform::win32
