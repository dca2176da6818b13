/*
 * Checks the windows of the mode, VFO and step lists, which share one set of tests through the
 * kLists table. The first test looks at a list while it is open, from the onAwait hook, and then
 * queues Escape so that the function returns. The second leaves each list by Escape, Left and
 * Right and checks that nothing is sent, the screen is as before and barStep tells which way to go
 * on.
 */
#include <gtest/gtest.h>

#include "cat/radio_functions.h"
#include "station_fixture.h"

namespace ft757::cat {
namespace {

using namespace testing::list_keys;
using testing::AttrAt;
using testing::CharAt;
using testing::Snapshot;

struct ListCase {
  const char* name;
  void (*function)(Station&);
  // Screen cells counted from 1, frame included: the mode list covers rows 3-12 and columns 30-54.
  int top, left, height, width;
};

const ListCase kLists[] = {
    {"mode", SelectMode, 3, 30, 10, 25},
    {"vfo", SelectVfo, 3, 43, 5, 18},
    {"step", StepBand, 3, 57, 6, 16},
};

class ListWindowTest : public testing::StationTest {};

TEST_F(ListWindowTest, EachListHangsFromTheMenuBarInItsOwnWindow) {
  for (const ListCase& list : kLists) {
    SCOPED_TRACE(list.name);
    // Set by the hook; without it a list that never waited for a key would pass with none of the
    // checks run.
    bool checked = false;
    m.wait.onAwait = [&] {
      checked = true;
      const int bottom = list.top + list.height - 1;
      const int right = list.left + list.width - 1;
      const windows::TextWindow& w = windows::CurrentWindow(station.video);
      // The menu bar is level 1, the list above it level 2.
      EXPECT_EQ(station.video.stack.level, 2);
      EXPECT_EQ(w.top, list.top);
      EXPECT_EQ(w.left, list.left);
      EXPECT_EQ(w.height, list.height);
      EXPECT_EQ(w.width, list.width);
      EXPECT_EQ(w.textAttr, 0x17);
      EXPECT_EQ(w.shadow, 1);
      EXPECT_EQ(m.console.TextAttr(), 0x17);
      // Style 10: ╦ where the sides meet the bar's bottom line, ╚ ╝ ║ ═ below.
      EXPECT_EQ(m.page.At(list.top, list.left), platform::MakeCell(0xCB, 0x1F));
      EXPECT_EQ(m.page.At(list.top, right), platform::MakeCell(0xCB, 0x1F));
      EXPECT_EQ(m.page.At(bottom, list.left), platform::MakeCell(0xC8, 0x1F));
      EXPECT_EQ(m.page.At(bottom, right), platform::MakeCell(0xBC, 0x1F));
      EXPECT_EQ(m.page.At(list.top + 1, right), platform::MakeCell(0xBA, 0x1F));
      EXPECT_EQ(m.page.At(bottom, list.left + 1), platform::MakeCell(0xCD, 0x1F));
      // The shadow: two columns to the left and the row below, dark grey on black.
      for (int row = list.top + 1; row <= bottom + 1; ++row) {
        EXPECT_EQ(AttrAt(m.page, row, list.left - 2), 0x08) << row;
        EXPECT_EQ(AttrAt(m.page, row, list.left - 1), 0x08) << row;
      }
      EXPECT_EQ(AttrAt(m.page, bottom + 1, list.left + list.width - 3), 0x08);
      // The shadow is as wide as the window but two columns further left: for the mode list it
      // ends at column 52, and 53 is untouched.
      EXPECT_NE(AttrAt(m.page, bottom + 1, list.left + list.width - 2), 0x08);
      m.keyboard.Push(kEscapeKey);
    };
    list.function(station);
    EXPECT_TRUE(checked);
  }
}

TEST_F(ListWindowTest, EscapeLeftAndRightSendNothingAndRestoreTheScreen) {
  const struct {
    const char* name;
    platform::Key key;
    int barStep;
  } leaves[] = {{"Escape", kEscapeKey, 0}, {"Left", kLeftKey, -1}, {"Right", kRightKey, 1}};
  for (const ListCase& list : kLists) {
    for (const auto& leave : leaves) {
      SCOPED_TRACE(std::string(list.name) + " " + leave.name);
      // The station is shared by all the rounds, so the step left by the round before must not
      // count for this one.
      station.navigation.barStep = 0;
      const auto before = Snapshot(m.page);
      // Down comes first so that the list has changed its highlight before it is left.
      RunWithKeys(list.function, {kDownKey, leave.key});
      EXPECT_TRUE(m.serial.bytes.empty());
      EXPECT_EQ(station.video.stack.level, 1);
      EXPECT_EQ(Snapshot(m.page), before);
      EXPECT_EQ(m.console.TextAttr(), 0x17);
      EXPECT_EQ(station.navigation.barStep, leave.barStep);
      EXPECT_EQ(m.keyboard.Pending(), 0u);
    }
  }
}

}  // namespace
}  // namespace ft757::cat
