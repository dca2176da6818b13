// Files kept whole on Windows: the folder made, the file moved into place
// over the old one with nothing left beside it, under the name of a port's
// state file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win32/kept_files.h"
#include "run/state_file.h"

namespace ft757::platform::win32 {
namespace {

TEST(WindowsKeptFiles, ReplacesTheFileWholeInAFolderItMakes) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ft757-kept-test";
  std::filesystem::remove_all(folder);
  // The name the program gives the state file of COM3.
  const std::string path = run::StateFileOf((folder / "ft757cat").string(), "COM3");
  WindowsKeptFiles files;
  EXPECT_FALSE(files.Read(path, 4096));
  std::string error;
  ASSERT_TRUE(files.Replace(path, "first\n", error)) << error;
  ASSERT_TRUE(files.Replace(path, "second, longer\n", error)) << error;
  EXPECT_EQ(files.Read(path, 4096), "second, longer\n");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "ft757cat")) {
    EXPECT_EQ(entry.path().filename(), "_COM3.state");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ft757::platform::win32
