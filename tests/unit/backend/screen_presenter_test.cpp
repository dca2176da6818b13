// The screen presenter on a device that keeps a grid of what it was given:
// what it draws cell by cell, what it leaves alone, the cursor and the size
// message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/screen_presenter.h"
#include "platform/backend/size_message.h"
#include "platform/console.h"
#include "platform/text_page.h"

namespace ft757::platform::backend {
namespace {

// What a cleared cell of the device holds; no cell of the page does.
constexpr Cell kCleared = 0;

class GridDevice final : public ScreenDevice {
 public:
  explicit GridDevice(ScreenSize size) { Resize(size); }

  void Resize(ScreenSize size) {
    size_ = size;
    grid_.assign(static_cast<std::size_t>(size.rows), std::vector<Cell>(static_cast<std::size_t>(size.columns), kCleared));
  }

  ScreenSize Size() const override { return size_; }
  void WriteCells(int row, int col, std::span<const Cell> cells) override {
    log.push_back("write " + std::to_string(row) + "," + std::to_string(col) + " x" + std::to_string(cells.size()));
    for (const Cell cell : cells) grid_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col++)) = cell;
  }
  void PlaceCursor(int row, int col) override {
    log.push_back("cursor " + std::to_string(row) + "," + std::to_string(col));
  }
  void ShowCursor(bool shown) override {
    log.push_back(shown ? "show" : "hide");
    cursorShown = shown;
  }
  void Clear() override {
    log.push_back("clear");
    Resize(size_);
  }
  void Flush() override { log.push_back("flush"); }

  Cell At(int row, int col) const { return grid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  bool cursorShown = true;

 private:
  ScreenSize size_;
  std::vector<std::vector<Cell>> grid_;
};

struct PresenterTest : ::testing::Test {
  // Every cell of the page as the device shows it.
  void ExpectDeviceShowsPage() {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= 80; ++col) {
        ASSERT_EQ(device.At(row - 1, col - 1), page.At(row, col)) << "row " << row << " col " << col;
      }
    }
  }
  // Every cell of the device blank but the size message's.
  void ExpectDeviceShowsSizeMessage(ScreenSize size, Language language = Language::kGerman) {
    std::vector<std::vector<Cell>> expected(static_cast<std::size_t>(size.rows),
                                            std::vector<Cell>(static_cast<std::size_t>(size.columns), kCleared));
    for (const PlacedLine& line : SizeMessage(80, kScreenRows, size.columns, size.rows, language)) {
      for (std::size_t k = 0; k < line.text.size(); ++k) {
        expected[static_cast<std::size_t>(line.row)][static_cast<std::size_t>(line.col) + k] =
            MakeCell(static_cast<std::uint8_t>(line.text[k]), 0x07);
      }
    }
    for (int row = 0; row < size.rows; ++row) {
      for (int col = 0; col < size.columns; ++col) {
        ASSERT_EQ(device.At(row, col), expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
            << "row " << row << " col " << col;
      }
    }
  }
  void Fill() {
    for (int i = 0; i < page.CellCount(); ++i) page.Write(i, MakeCell(static_cast<std::uint8_t>('A' + i % 26), 0x17));
  }

  TextPage page;
  Console console{page};
  GridDevice device{{80, 25}};
  ScreenPresenter presenter{page, console, device};
};

TEST_F(PresenterTest, DrawsTheWholePageFirstThenOnlyTheRunsThatChanged) {
  Fill();
  presenter.Present();
  ExpectDeviceShowsPage();
  std::vector<std::string> first = device.TakeLog();
  ASSERT_EQ(first.size(), 1u + 25u + 2u);
  EXPECT_EQ(first.front(), "clear");
  EXPECT_EQ(first[1], "write 0,0 x80");
  EXPECT_EQ(first[25], "write 24,0 x80");
  EXPECT_EQ(first[26], "hide") << "the cursor starts hidden";
  EXPECT_EQ(first[27], "flush");

  // Row 3 written over columns 10-20 with only 12 and 15 changed; row 5
  // written with what it shows already; the last cell of the page.
  for (int col = 10; col <= 20; ++col) page.Write(page.IndexOf(3, col), page.At(3, col));
  page.Write(page.IndexOf(3, 12), MakeCell('x', 0x4E));
  page.Write(page.IndexOf(3, 15), MakeCell('y', 0x4E));
  page.Write(page.IndexOf(5, 1), page.At(5, 1));
  page.Write(page.IndexOf(25, 80), MakeCell(0xDB, 0x70));
  presenter.Present();
  EXPECT_EQ(device.TakeLog(), (std::vector<std::string>{"write 2,11 x4", "write 24,79 x1", "flush"}));
  ExpectDeviceShowsPage();

  // A cell changed and changed back is not drawn.
  const Cell before = page.At(7, 7);
  page.Write(page.IndexOf(7, 7), MakeCell('?', 0x07));
  page.Write(page.IndexOf(7, 7), before);
  presenter.Present();
  EXPECT_EQ(device.TakeLog(), (std::vector<std::string>{"flush"}));
}

TEST_F(PresenterTest, ShowsTheCursorOnlyWhileALineIsTyped) {
  presenter.Present();
  device.TakeLog();
  struct Step {
    bool visible;
    int row, col;
    std::vector<std::string> log;
  };
  const Step steps[] = {
      {true, 12, 30, {"cursor 11,29", "show", "flush"}},
      {true, 12, 31, {"cursor 11,30", "flush"}},   // moved, already shown
      {true, 26, 1, {"hide", "flush"}},            // below the page
      {true, 1, 81, {"flush"}},                    // right of it, still hidden
      {true, 25, 80, {"cursor 24,79", "show", "flush"}},
      {false, 25, 80, {"hide", "flush"}},
      {false, 3, 3, {"flush"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.row) + "," + std::to_string(step.col));
    console.SetCursor(step.row, step.col);
    console.ShowCursor(step.visible);
    presenter.Present();
    EXPECT_EQ(device.TakeLog(), step.log);
    EXPECT_EQ(device.cursorShown, step.visible && step.row <= 25 && step.col <= 80);
  }
}

// The language the presenter is given is the one its size message speaks.
TEST_F(PresenterTest, TheSizeMessageSpeaksThePresentersLanguage) {
  ScreenPresenter english{page, console, device, Language::kEnglish};
  english.Present();
  device.Resize({60, 20});
  english.Redraw();
  ASSERT_TRUE(english.SizeMessageShown());
  ExpectDeviceShowsSizeMessage({60, 20}, Language::kEnglish);
  EXPECT_EQ(device.At(9, 11), MakeCell('8', 0x07));
  EXPECT_EQ(device.At(9, 19), MakeCell('c', 0x07)) << "characters needed";
}

TEST_F(PresenterTest, TheSizeMessageStandsWhileTheDeviceIsTooSmall) {
  console.SetCursor(5, 5);
  console.ShowCursor(true);
  Fill();
  presenter.Present();
  device.TakeLog();

  const ScreenSize small{60, 20};
  device.Resize(small);
  EXPECT_TRUE(presenter.PageHidden()) << "hidden before the message is drawn";
  EXPECT_FALSE(presenter.SizeMessageShown());
  presenter.Redraw();
  EXPECT_TRUE(presenter.SizeMessageShown());
  ExpectDeviceShowsSizeMessage(small);
  const std::vector<std::string> shown = device.TakeLog();
  EXPECT_EQ(shown.front(), "clear");
  EXPECT_EQ(shown[shown.size() - 2], "hide");
  EXPECT_EQ(shown.back(), "flush");

  // The page goes on changing unseen; the message is drawn only once.
  page.Write(0, MakeCell('!', 0x4F));
  presenter.Present();
  EXPECT_TRUE(device.TakeLog().empty());

  // Smaller still: the message for the new size.
  device.Resize({30, 5});
  presenter.Redraw();
  ExpectDeviceShowsSizeMessage({30, 5});
  device.TakeLog();

  // Room again, even before the resize is heard of: the whole page afresh,
  // what changed meanwhile included, and the cursor back.
  device.Resize({100, 30});
  EXPECT_TRUE(presenter.PageHidden()) << "the message stands until the page is drawn";
  presenter.Present();
  EXPECT_FALSE(presenter.PageHidden());
  EXPECT_FALSE(presenter.SizeMessageShown());
  ExpectDeviceShowsPage();
  const std::vector<std::string> back = device.TakeLog();
  EXPECT_EQ(back.front(), "clear");
  EXPECT_EQ(back.size(), 1u + 25u + 3u);
  EXPECT_EQ(back[back.size() - 3], "cursor 4,4");
  EXPECT_EQ(back[back.size() - 2], "show");
}

TEST_F(PresenterTest, ARedrawDrawsEverythingAfreshOnADeviceThatFits) {
  Fill();
  presenter.Present();
  device.TakeLog();
  // The device lost what it showed (a resume after a stop).
  device.Clear();
  device.TakeLog();
  presenter.Redraw();
  ExpectDeviceShowsPage();
  const std::vector<std::string> log = device.TakeLog();
  ASSERT_EQ(log.size(), 1u + 25u + 1u) << "the cursor's state is known and kept";
  EXPECT_EQ(log.front(), "clear");
  EXPECT_EQ(log.back(), "flush");
}

}  // namespace
}  // namespace ft757::platform::backend
