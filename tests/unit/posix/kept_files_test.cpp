// Files kept whole on POSIX: the folder made, the file replaced in one step
// with nothing left beside it, and a failure leaving the file as it was.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix/posix_kept_files.h"

namespace ft757::platform::posix {
namespace {

class PosixKeptFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/ft757-kept-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string folder_;
  PosixKeptFiles files_;
};

TEST_F(PosixKeptFilesTest, ReplacesTheFileWholeInAFolderItMakes) {
  const std::string path = folder_ + "/state/ft757cat/ttyUSB0.state";
  EXPECT_FALSE(files_.Read(path, 4096));
  std::string error;
  ASSERT_TRUE(files_.Replace(path, "first\n", error)) << error;
  EXPECT_EQ(files_.Read(path, 4096), "first\n");
  ASSERT_TRUE(files_.Replace(path, "second, longer\n", error)) << error;
  EXPECT_EQ(files_.Read(path, 4096), "second, longer\n");
  // Nothing beside it.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/state/ft757cat")) {
    EXPECT_EQ(entry.path().filename(), "ttyUSB0.state");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  // Longer than asked for: none.
  EXPECT_FALSE(files_.Read(path, 5));
  EXPECT_EQ(files_.Read(path, 15), "second, longer\n");
}

TEST_F(PosixKeptFilesTest, AFailureSaysWhyAndLeavesTheFileAsItWas) {
  const std::string path = folder_ + "/ttyUSB0.state";
  std::string error;
  ASSERT_TRUE(files_.Replace(path, "kept\n", error)) << error;
  // Under a plain file no folder can be made.
  std::ofstream(folder_ + "/plain") << "x";
  EXPECT_FALSE(files_.Replace(folder_ + "/plain/ttyUSB0.state", "new\n", error));
  EXPECT_FALSE(error.empty());
  // A folder that may not be written to (as another user, or read-only).
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
    error.clear();
    EXPECT_FALSE(files_.Replace(path, "new\n", error));
    EXPECT_EQ(error, "Permission denied");
    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(files_.Read(path, 4096), "kept\n");
  }
}

}  // namespace
}  // namespace ft757::platform::posix
