/*
 * Opens the information window with ShowInfo over a screen the main loop has drawn, and compares
 * the result cell by cell. The fixture keeps the screen from before the opening; the tests then
 * look either at the picture recorded while the prompt waits for a key or at the page after
 * ShowInfo has returned. Rows 1 to 24 must come back exactly, while row 25 is checked on its own,
 * because the prompt and the hint line write over each other there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "screen_program/info_screen.h"

namespace ft757::screen_program {
namespace {

using platform::Cell;
using platform::CellChar;
using platform::Key;

using namespace testing;

// The information screen opened from the menu bar, which the main loop has
// drawn and is waiting on, with the hint line on row 25.
class InfoScreenTest : public FrameTest {
 protected:
  // With no keys the main loop draws its screen and stops at the first wait, so false is the
  // expected answer here. The picture taken then is what closing the window is measured against.
  InfoScreenTest() {
    EXPECT_FALSE(RunMainLoop({}));
    before = Snapshot(m.page);
  }

  // True only if ShowInfo returned; false means that it wanted one more key than the script had.
  bool RunInfo(std::initializer_list<Key> script) {
    return Run(script, [this] { ShowInfo(station); });
  }

  static bool InWindow(int row, int col) { return row >= 8 && row <= 17 && col >= 8 && col <= 75; }
  // The shadow is the window's area moved one row down and two columns left, less what the window
  // itself covers: columns 6 and 7 beside it, and row 18 from column 6 to 73.
  static bool InShadow(int row, int col) {
    return (row >= 9 && row <= 18 && (col == 6 || col == 7)) || (row == 18 && col >= 6 && col <= 73);
  }

  // The window as it stands while the prompt waits, cell by cell.
  void ExpectInfoWindow(const std::vector<Cell>& screen) const {
    // Rows 8 to 17 and columns 8 to 75 make 10 strings of 68 characters.
    std::vector<std::string> rows(10, std::string(68, ' '));
    rows[0] = "\xC9" + std::string(66, '\xCD') + "\xBB";
    rows[9] = "\xC8" + std::string(66, '\xCD') + "\xBC";
    for (int r = 1; r <= 8; ++r) rows[static_cast<std::size_t>(r)].front() = rows[static_cast<std::size_t>(r)].back() = '\xBA';
    // Takes screen positions and subtracts the window's corner: row 8, column 39 is offset 31 of
    // the first string, which leaves 31 border cells on either side of the six of " INFO ".
    auto place = [&rows](int row, int col, const std::string& text) {
      rows[static_cast<std::size_t>(row - 8)].replace(static_cast<std::size_t>(col - 8), text.size(), text);
    };
    place(8, 39, " INFO ");
    place(10, 33, "CAT f\x81r FT-757 GXII");
    place(11, 17, "Dies Programm dient zur Steuerung eines FT-757 GXII");
    // The literal is split after \x81 because b is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    place(12, 20, "mit einem PC \x81" "ber die serielle Schnittstelle.");
    place(14, 25, "Geschrieben von R. Varno, Juli 1991");
    for (int row = 8; row <= 17; ++row) {
      for (int col = 8; col <= 75; ++col) {
        const char expected = rows[static_cast<std::size_t>(row - 8)][static_cast<std::size_t>(col - 8)];
        EXPECT_EQ(CellChar(At(screen, row, col)), static_cast<std::uint8_t>(expected)) << row << "," << col;
        EXPECT_EQ(platform::CellAttr(At(screen, row, col)), 0x5F) << row << "," << col;
      }
    }
  }

  std::vector<Cell> before;
};

TEST_F(InfoScreenTest, ShowsTheWindowItsShadowAndThePrompt) {
  RecordWaits();
  ASSERT_TRUE(RunInfo({Char('x')}));
  ASSERT_EQ(waits.size(), 1u);
  const std::vector<Cell>& shown = waits[0];
  ExpectInfoWindow(shown);

  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (InWindow(row, col)) continue;
      const Cell was = At(before, row, col);
      const Cell now = At(shown, row, col);
      // The shadow changes only the colour. The characters beneath stay in the page, black on
      // black.
      if (InShadow(row, col)) {
        EXPECT_EQ(CellChar(now), CellChar(was)) << row << "," << col;
        EXPECT_EQ(platform::CellAttr(now), 0x00) << row << "," << col;
      } else {
        EXPECT_EQ(now, was) << row << "," << col;
      }
    }
  }

  // The prompt covers columns 14-66; the rest of row 25 stays the hint line's blanks.
  const std::string prompt = "             Weiter mit einer Taste                  ";
  // The prompt is 53 characters long, 13 of them leading blanks, so its W stands in column 14 + 13
  // = 27.
  for (int col = 1; col <= 80; ++col) {
    const bool inPrompt = col >= 14 && col <= 66;
    const char expected = inPrompt ? prompt[static_cast<std::size_t>(col - 14)] : ' ';
    EXPECT_EQ(CellChar(At(shown, 25, col)), static_cast<std::uint8_t>(expected)) << col;
    EXPECT_EQ(platform::CellAttr(At(shown, 25, col)), inPrompt ? 0x7E : 0x70) << col;
  }
}

TEST_F(InfoScreenTest, ClosingRestoresEveryCellAndWritesTheHintBackCentred) {
  ASSERT_TRUE(RunInfo({Return()}));
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(m.page.At(row, col), At(before, row, col)) << row << "," << col;
  }
  for (int col = 1; col <= 80; ++col) {
    // The hint has 39 characters, which centred in 80 columns fill 21 to 59.
    const bool inHint = col >= 21 && col <= 59;
    const char expected = inHint ? kHint[static_cast<std::size_t>(col - 21)] : ' ';
    // The hint overwrites only its own columns, so the prompt's colour 0x7E remains on the blanks
    // at 14 to 20 and 60 to 66.
    const int attr = inHint || col < 14 || col > 66 ? 0x70 : 0x7E;
    EXPECT_EQ(CharAt(m.page, 25, col), static_cast<std::uint8_t>(expected)) << col;
    EXPECT_EQ(AttrAt(m.page, 25, col), attr) << col;
  }
  EXPECT_EQ(station.video.stack.level, 1);
  EXPECT_EQ(m.console.CursorRow(), 2);
  EXPECT_EQ(m.console.CursorCol(), 2);
  EXPECT_EQ(m.console.TextAttr(), 0x17);
  // Looking at the information sends nothing to the radio.
  EXPECT_TRUE(m.serial.bytes.empty());
}

// The key waits unread while the prompt shows, then exactly that key is taken.
TEST_F(InfoScreenTest, AnyKeyEndsTheWaitAndIsConsumed) {
  const Key anyKeys[] = {Escape(), Return(), Char('Q'), Char(' '), Left(), platform::ExtendedKey(platform::keys::kF1),
                         platform::ExtendedKey(platform::keys::kF12), platform::CharKey(0x81)};
  for (Key key : anyKeys) {
    SCOPED_TRACE("character " + std::to_string(key.character) + " scan code " + std::to_string(key.scanCode));
    const std::size_t reads = m.keyboard.Reads();
    m.keyboard.Push(key);  // typed ahead, waiting before the window opens
    m.wait.onAwait = [this] {
      // The key under test and the 'z' that RunInfo pushes behind it are both still there, so
      // nothing was read or thrown away before the prompt appeared.
      EXPECT_EQ(m.keyboard.Pending(), 2u);
      EXPECT_EQ(CharAt(m.page, 25, 27), 'W');
      EXPECT_EQ(AttrAt(m.page, 25, 27), 0x7E);
    };
    ASSERT_TRUE(RunInfo({Char('z')}));
    EXPECT_EQ(m.keyboard.Reads(), reads + 1);
    // The 'z' must survive: ShowInfo takes one key and does not empty the buffer, so keys typed
    // ahead reach the program afterwards.
    ASSERT_EQ(m.keyboard.Pending(), 1u);
    m.wait.onAwait = nullptr;
    // Left in place, it would end the next round's wait instead of the key under test and upset
    // the count of 2.
    m.keyboard.ReadKey();  // drop the 'z'
  }
  EXPECT_TRUE(m.serial.bytes.empty());
}

TEST_F(InfoScreenTest, OpeningItAgainLooksTheSameEachTime) {
  RecordWaits();
  ASSERT_TRUE(RunInfo({Char('a')}));
  // Compared with the first closing rather than with the screen before it, since row 25 keeps some
  // of the prompt's colour from then on.
  const std::vector<Cell> afterFirst = Snapshot(m.page);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunInfo({Char('a')}));
    EXPECT_EQ(Snapshot(m.page), afterFirst);
  }
  // One wait for the first opening and one for each of the three repeats.
  ASSERT_EQ(waits.size(), 4u);
  for (const auto& shown : waits) EXPECT_EQ(shown, waits[0]);
  EXPECT_TRUE(m.serial.bytes.empty());
}

}  // namespace
}  // namespace ft757::screen_program
