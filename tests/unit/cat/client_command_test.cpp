#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "cat/client_command.h"
#include "cat/function_windows.h"
#include "station_fixture.h"
#include "protocol/cat_command.h"
#include "protocol/frequency.h"

namespace ft757::cat {
namespace {

using testing::AttrAt;
using testing::RowText;

class ClientCommandTest : public testing::StationTest {
 protected:
  // A client's block through the transmitter, shown on this station; the
  // message about a failure is closed by a key pressed after it is shown.
  platform::SerialWriteResult SendClientBlock(Station& on, const protocol::CatCommand& block) {
    m.keyboard.onDiscard = [this] { m.keyboard.Push(platform::CharKey(' ')); };
    return on.transmitter.Send(block, "127.0.0.1:50412", &on);
  }
};

protocol::CatCommand Frequency(const char* megahertz) { return protocol::ReadFrequencyEntry(megahertz)->command; }

// Each block a client can send, with the status line its menu entry or the
// frequency dialog writes, in that window's colour.
TEST_F(ClientCommandTest, WritesTheStatusLineAsTheMenusDo) {
  const struct {
    const char* name;
    protocol::CatCommand block;
    std::string row;  // columns 1-50 of row 23
    int attr;
  } cases[] = {
      {"frequency", Frequency("14.074"), testing::RowWith({{5, " QRG:  14.074"}, {25, " Mode: "}}), 0x5F},
      // The status text is the dialog's, from the frequency the block carries.
      {"frequency rounded", Frequency("3.57355"), testing::RowWith({{5, " QRG:  3.574 "}, {25, " Mode: "}}), 0x5F},
      {"mode", protocol::ModeCommand(protocol::modes::kCwNarrow),
       testing::RowWith({{5, " QRG:  3.574 "}, {25, " Mode:  CW-N"}}), 0x17},
      {"VFO", protocol::VfoCommand(1), testing::RowWith({{5, " QRG:  3.574 "}, {25, " Mode:  CW-N"}, {45, "VFO B"}}),
       0x17},
      {"split", protocol::SplitCommand(false),
       testing::RowWith({{5, " QRG:  3.574 "}, {25, " Mode:  CW-N"}, {45, "Split"}}), 0x17},
      {"step", protocol::StepUpCommand(), testing::RowWith({{5, " QRG:  3.574 "}, {25, " Mode:  CW-N"}, {45, "Split"}}),
       0x17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SendClientBlock(station, c.block).Ok());
    EXPECT_EQ(RowText(m.page, 23, 1, 50), c.row);
    EXPECT_EQ(AttrAt(m.page, 23, 5), c.attr);
    EXPECT_EQ(AttrAt(m.page, 23, 25), c.attr);
  }
  EXPECT_EQ(m.serial.bytes.size(), 6u * std::size(cases));
}

// Whatever window is open: its cursor and text colour stay as they were.
TEST_F(ClientCommandTest, LeavesTheCursorAndTheTextColourAlone) {
  OpenDialogWindow(station.video, " Frequenz ");
  m.console.SetCursor(13, 43);
  const std::uint8_t attr = m.console.TextAttr();
  EXPECT_TRUE(SendClientBlock(station, protocol::ModeCommand(protocol::modes::kUsb)).Ok());
  EXPECT_EQ(m.console.CursorRow(), 13);
  EXPECT_EQ(m.console.CursorCol(), 43);
  EXPECT_EQ(m.console.TextAttr(), attr);
  EXPECT_EQ(AttrAt(m.page, 23, 25), kListTextAttr);
}

// A split that went out sets the state the VFO list's split entry goes on
// from; one that did not, nor its status line, changes nothing.
TEST_F(ClientCommandTest, ASplitThatWentOutIsTheListsSplitState) {
  EXPECT_TRUE(SendClientBlock(station, protocol::SplitCommand(true)).Ok());
  EXPECT_TRUE(station.transmitter.Sent().split);
  const std::string before = RowText(m.page, 23);
  m.serial.failWith = EIO;
  EXPECT_FALSE(SendClientBlock(station, protocol::SplitCommand(false)).Ok());
  EXPECT_TRUE(station.transmitter.Sent().split);
  EXPECT_FALSE(SendClientBlock(station, Frequency("7.074")).Ok());
  EXPECT_EQ(RowText(m.page, 23), before);
  EXPECT_EQ(station.lastFrequencyText, "");
  m.serial.failWith = 0;
  EXPECT_TRUE(SendClientBlock(station, protocol::SplitCommand(false)).Ok());
  EXPECT_FALSE(station.transmitter.Sent().split);
}

}  // namespace
}  // namespace ft757::cat
