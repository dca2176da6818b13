// The trace's file under wine: two writers appending to one file at once
// lose no line and split none.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/append_only_file.h"

namespace ft757::platform::win32 {
namespace {

TEST(AppendOnlyFile, TwoWritersAtOnceLeaveEveryLineWhole) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ft757-append-test.txt";
  // A file left by an earlier run would put its lines before the expected ones.
  std::filesystem::remove(path);
  constexpr int kLines = 2000;
  // Each writer counts itself in once its file is open and waits for the other, so the two really
  // append at the same time.
  std::atomic<int> ready{0};
  auto writer = [&](char name) {
    std::string error;
    const std::unique_ptr<AppendFile> file = OpenAppendOnlyFile(path.string(), error);
    ASSERT_NE(file, nullptr) << error;
    ++ready;
    while (ready < 2) std::this_thread::yield();
    for (int n = 0; n < kLines; ++n) {
      // The first letter tells the writer and the number tells the position, so a lost, doubled or
      // mixed line can be recognised.
      const std::string line = std::string(40, name) + " " + std::to_string(n) + " 14.07400 MHz";
      EXPECT_TRUE(file->AppendLine(line));
    }
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  a.join();
  b.join();

  // Every line once, whole, in its writer's order, each ended by CR LF.
  std::ifstream in(path, std::ios::binary);
  // The number each writer's next line must carry.
  std::map<char, int> next{{'a', 0}, {'b', 0}};
  int broken = 0;
  for (std::string line; std::getline(in, line);) {
    // A line that starts with neither letter is compared with what a should have written, and so
    // counts as broken without adding a key to the map.
    const char name = line.empty() || next.count(line[0]) == 0 ? 'a' : line[0];
    // The file is read in binary and getline removes only the \n, so the \r must still be there.
    const std::string expected = std::string(40, name) + " " + std::to_string(next[name]) + " 14.07400 MHz\r";
    if (line != expected) {
      // The expected number is not moved on, so one lost line also makes the same writer's later
      // lines count as broken.
      ++broken;
      continue;
    }
    ++next[name];
  }
  // Windows does not delete a file that this stream still holds open.
  in.close();
  std::filesystem::remove(path);
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(next['a'], kLines);
  EXPECT_EQ(next['b'], kLines);
}

TEST(AppendOnlyFile, AddsToWhatIsThereAndNamesWhyAFileCannotBeOpened) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ft757-append-keep.txt";
  std::ofstream(path, std::ios::binary) << "earlier\r\n";
  std::string error;
  // The returned object is a temporary, destroyed at the end of this statement, before the file is
  // read back.
  EXPECT_TRUE(OpenAppendOnlyFile(path.string(), error)->AppendLine("later"));
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  EXPECT_EQ(text, "earlier\r\nlater\r\n");
  std::filesystem::remove(path);

  EXPECT_EQ(OpenAppendOnlyFile("C:\\no-such-folder-ft757\\trace.txt", error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ft757::platform::win32
