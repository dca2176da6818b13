/*
 * Keeps reference screens as pairs of text files, one with the characters and one with two hex
 * digits of attribute per cell, and checks the live pane against them. EventuallyShowsGolden is
 * the way in: normally it reads the pair and polls the pane until both agree. When the environment
 * asks for writing, it waits until the pane is ready and still, then stores what it shows and
 * reports success without comparing. GoldenChars and GoldenAttrs produce the format that
 * ReadGoldenScreen takes back in, so the two sides must change together.
 */
#include "golden_screen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ft757::e2e {
namespace {

std::string PathOf(const std::string& name, const char* kind) {
  return std::string(FT757_SCREENS_DIR) + "/" + name + kind;
}

std::vector<std::string> Lines(const std::string& path) {
  // Lines are split at LF alone; a CR before it would stay and count as a character of the row.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no screen file " + path + " (FT757_WRITE_SCREENS=1 writes it)");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Equal(const ScreenGrid& a, const ScreenGrid& b) {
  // Sizes come first because the loop below indexes both grids by the cell count of the first.
  if (a.width != b.width || a.height != b.height) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    if (a.cells[i].ch != b.cells[i].ch || PcAttr(a.cells[i]) != PcAttr(b.cells[i])) return false;
  }
  return true;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings buffered write errors to light here, where they can still be
  // thrown; the destructor would swallow them.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

bool WritingGoldenScreens() {
  const char* write = std::getenv("FT757_WRITE_SCREENS");
  return write != nullptr && std::string(write) == "1";
}

ExpectedScreen ReadGoldenScreen(const std::string& name) {
  const std::string charsPath = PathOf(name, ".chars");
  const std::string attrsPath = PathOf(name, ".attrs");
  const std::vector<std::string> chars = Lines(charsPath);
  const std::vector<std::string> attrs = Lines(attrsPath);
  // The first attribute row sets the width for the whole screen: 160 digits make 80 columns. The
  // rows below must match it, and the number of rows gives the height.
  if (attrs.empty() || attrs[0].size() % 2 != 0) throw std::runtime_error(attrsPath + ": no rows of hex pairs");
  ExpectedScreen screen;
  screen.width = static_cast<int>(attrs[0].size() / 2);
  screen.height = static_cast<int>(attrs.size());
  screen.cells.assign(static_cast<std::size_t>(screen.width * screen.height), ExpectedCell{});
  // Blank rows at the end may be left out, as an editor may drop them.
  if (chars.size() > attrs.size()) {
    throw std::runtime_error(charsPath + ": " + std::to_string(chars.size()) + " rows, its attributes " +
                             std::to_string(attrs.size()));
  }
  for (int row = 1; row <= screen.height; ++row) {
    const std::string& attrLine = attrs[static_cast<std::size_t>(row - 1)];
    // A row missing from the character file counts as empty, and a short one leaves its remaining
    // cells at the default blank. Attributes have no such leniency, as a blank cell still has a
    // colour.
    const std::vector<std::string> characters =
        row <= static_cast<int>(chars.size()) ? Utf8Characters(chars[static_cast<std::size_t>(row - 1)])
                                              : std::vector<std::string>{};
    std::string where = ":";
    where += std::to_string(row);
    where += ": ";
    if (attrLine.size() != static_cast<std::size_t>(2 * screen.width)) {
      throw std::runtime_error(attrsPath + where + "not " + std::to_string(screen.width) + " hex pairs");
    }
    if (characters.size() > static_cast<std::size_t>(screen.width)) {
      throw std::runtime_error(charsPath + where + "more than " + std::to_string(screen.width) + " characters");
    }
    for (int col = 1; col <= screen.width; ++col) {
      ExpectedCell& cell = screen.At(row, col);
      if (static_cast<std::size_t>(col) <= characters.size()) cell.ch = characters[static_cast<std::size_t>(col - 1)];
      // Column 3 has its digits at indexes 4 and 5; "1F" there gives 1 * 16 + 15 = 31, which is
      // 0x1F.
      const int high = HexDigit(attrLine[static_cast<std::size_t>(2 * col - 2)]);
      const int low = HexDigit(attrLine[static_cast<std::size_t>(2 * col - 1)]);
      if (high < 0 || low < 0) throw std::runtime_error(attrsPath + where + "column " + std::to_string(col) + " is no hex pair");
      cell.attr = high * 16 + low;
    }
  }
  return screen;
}

std::string GoldenChars(const ScreenGrid& shown) {
  std::string text;
  for (int row = 1; row <= shown.height; ++row) {
    std::string line = shown.RowText(row);
    // On a row of blanks only, the search returns npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  // Drops blank rows at the end but keeps those in between, then gives the last row its newline
  // back. A wholly blank screen becomes an empty file, which reads back as blank rows.
  text.erase(text.find_last_not_of('\n') + 1);
  if (!text.empty()) text += '\n';
  return text;
}

std::string GoldenAttrs(const ScreenGrid& shown) {
  std::string text;
  for (int row = 1; row <= shown.height; ++row) {
    for (int col = 1; col <= shown.width; ++col) {
      const int attr = PcAttr(shown.At(row, col));
      // A negative attribute has no two-digit form; masking it below would store a false colour.
      if (attr < 0) {
        throw std::runtime_error("row " + std::to_string(row) + " col " + std::to_string(col) +
                                 " shows a colour outside the sixteen: " + Describe(shown.At(row, col)));
      }
      constexpr char kDigits[] = "0123456789ABCDEF";
      text += kDigits[(attr >> 4) & 0xF];
      text += kDigits[attr & 0xF];
    }
    text += "\n";
  }
  return text;
}

void WriteGoldenScreen(const std::string& name, const ScreenGrid& shown) {
  // Worked out before either file is opened, so a colour that cannot be stored throws while the
  // old pair is still whole.
  const std::string attrs = GoldenAttrs(shown);
  WriteFile(PathOf(name, ".chars"), GoldenChars(shown));
  WriteFile(PathOf(name, ".attrs"), attrs);
}

::testing::AssertionResult EventuallyShowsGolden(TmuxSession& session, const std::string& name,
                                                 const std::function<bool(const ScreenGrid&)>& ready,
                                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  if (WritingGoldenScreens()) {
    ScreenGrid shown = session.CapturePane();
    // `ready` matters only when writing, where there is no expected screen to tell a finished
    // picture from a half-drawn one.
    while (!ready(shown)) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return ::testing::AssertionFailure() << "not there to write " << name << ":\n" << shown.Text();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      shown = session.CapturePane();
    }
    // Settled: the same in two looks a little apart.
    for (ScreenGrid again;; shown = again) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      again = session.CapturePane();
      // If the two looks differ, the newer becomes the one to compare with, so a change starts the
      // wait afresh.
      if (Equal(shown, again)) break;
    }
    WriteGoldenScreen(name, shown);
    return ::testing::AssertionSuccess() << "wrote " << name;
  }
  // Read once, ahead of the polling, so a missing or malformed file throws at once instead of
  // after the timeout.
  const ExpectedScreen want = ReadGoldenScreen(name);
  for (;;) {
    const ScreenGrid got = session.CapturePane();
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // ScreenIs walks only the cells of the expected screen, so a larger pane could pass unnoticed
    // without this check. A wrong size is retried like any other difference.
    if (got.width != want.width || got.height != want.height) {
      result = ::testing::AssertionFailure() << "the pane is " << got.width << "x" << got.height << ", the screen "
                                             << want.width << "x" << want.height;
    } else {
      result = ScreenIs(got, want);
    }
    if (result) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "not the screen of " << PathOf(name, ".chars") << " and .attrs: "
                                           << result.message();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace ft757::e2e
