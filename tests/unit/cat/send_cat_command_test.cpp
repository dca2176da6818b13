/*
 * Pins down how SendCatCommand turns a command and three status texts into one serial write and an
 * updated row 23. The status line is drawn before the write and taken back if the write fails. An
 * empty frequency repeats the one remembered in the station, whereas an empty mode or VFO text
 * leaves the cells on the page as they are. Colour is not an argument: it comes from the window
 * open at the time, which is why most tests send through SendFrom.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cat/send_cat_command.h"
#include "station_fixture.h"
#include "windows/window_stack.h"

namespace ft757::cat {
namespace {

using testing::AttrAt;
using testing::Bytes;
using testing::RowText;
using testing::RowWith;

// Keeps every write call apart, with the status line as it stood at that moment.
class RecordingSerialLine : public platform::SerialLine {
 public:
  explicit RecordingSerialLine(const platform::TextPage& page) : page_(page) {}
  platform::SerialWriteResult Write(std::span<const std::uint8_t> data) override {
    // The span only refers to the sender's bytes, so they are copied to outlast the call.
    writes.emplace_back(data.begin(), data.end());
    statusAtWrite.push_back(RowText(page_, 23));
    return {};
  }
  std::string Device() const override { return "recording"; }

  std::vector<Bytes> writes;
  std::vector<std::string> statusAtWrite;

 private:
  // Held by reference so that each write sees the page as it is then; the page must outlive this
  // line.
  const platform::TextPage& page_;
};

class SendCatCommandTest : public testing::StationTest {
 protected:
  // A command sent from inside a window of the given colour, as the radio
  // functions do.
  void SendFrom(int attr, std::string_view frequency, std::string_view mode, std::string_view vfo,
                const protocol::CatCommand& command) {
    // The colour reaches the status line only through this window. Closing it again after the
    // command keeps the window stack level for the next call.
    windows::OpenWindow(station.video, 8, 8, 10, 68, attr, attr, 2, 0, 1);
    SendCatCommand(station, frequency, mode, vfo, command);
    windows::CloseWindow(station.video);
  }

  void ExpectRow23(const std::string& text) { EXPECT_EQ(RowText(m.page, 23, 1, 50), text); }
};

TEST_F(SendCatCommandTest, WritesTheStatusLineThenAllSixBytesInOneWrite) {
  RecordingSerialLine serial(m.page);
  // The fixture's machine with just the serial line exchanged, so the second station draws on the
  // same page that the recorder reads.
  platform::Machine machine{m.page, m.console, m.keyboard, m.speaker, m.clock, serial, m.wait};
  Station own(machine);
  // The parameters contain a carriage return, a line feed and a zero on purpose: they must pass as
  // plain data, neither ending the block early nor being translated. The closing 0x0D is added to
  // the five bytes given here.
  const protocol::CatCommand command{{0x12, 0x0D, 0x0A, 0x00}, 0xFF};
  SendCatCommand(own, " 14.25", " LSB ", "VFO A", command);

  ASSERT_EQ(serial.writes.size(), 1u);
  EXPECT_EQ(serial.writes[0], (Bytes{0x12, 0x0D, 0x0A, 0x00, 0xFF, 0x0D}));
  // Equality with the final row shows that nothing is redrawn once the bytes are out.
  EXPECT_EQ(serial.statusAtWrite[0], RowText(m.page, 23));
  ExpectRow23(RowWith({{5, " QRG:  14.25"}, {25, " Mode:  LSB "}, {45, "VFO A"}}));
}

TEST_F(SendCatCommandTest, FirstCommandWithoutAFrequencyShowsTheLabelAlone) {
  SendFrom(0x17, "", " USB ", "", protocol::ModeCommand(protocol::modes::kUsb));
  ExpectRow23(RowWith({{5, " QRG: "}, {25, " Mode:  USB "}}));
  for (int col = 5; col <= 10; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), 0x17) << col;
  // With no frequency known, the seven cells after the label are not even recoloured and keep
  // 0x07.
  for (int col = 11; col <= 17; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), 0x07) << col;
  EXPECT_EQ(station.lastFrequencyText, "");
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
}

// The steps build on one another. The critical one is " .15" after " 29.999": four characters over
// seven would leave " .15999" unless the rest of the field is blanked.
TEST_F(SendCatCommandTest, FrequencyFieldShowsTheTextLastEnteredWithoutStaleDigits) {
  const struct {
    int attr;
    const char* frequency;
    const char* mode;
    const char* shownFrequency;
    const char* shownMode;
  } steps[] = {
      {0x5F, " 14.25", "", " 14.25", ""},      {0x17, "", " LSB ", " 14.25", " LSB "},
      {0x5F, " 7.05", "", " 7.05", " LSB "},   {0x17, "", " USB ", " 7.05", " USB "},
      {0x5F, " 29.999", "", " 29.999", " USB "}, {0x5F, " .15", "", " .15", " USB "},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.frequency);
    // The same command serves for all steps, since the status line is made from the texts passed
    // and not from the bytes.
    SendFrom(step.attr, step.frequency, step.mode, "", protocol::ModeCommand(0));
    ExpectRow23(RowWith({{5, std::string(" QRG: ") + step.shownFrequency}, {25, std::string(" Mode: ") + step.shownMode}}));
    // The label and the whole 7-cell field take the colour of the window.
    for (int col = 5; col <= 17; ++col) EXPECT_EQ(AttrAt(m.page, 23, col), step.attr) << col;
  }
  EXPECT_EQ(station.lastFrequencyText, " .15");
}

TEST_F(SendCatCommandTest, EmptyModeOrVfoTextLeavesTheEarlierOneVisible) {
  SendFrom(0x17, "", " CW-N", "", protocol::ModeCommand(protocol::modes::kCwNarrow));
  SendFrom(0x17, "", "", "VFO B", protocol::VfoCommand(1));
  ExpectRow23(RowWith({{5, " QRG: "}, {25, " Mode:  CW-N"}, {45, "VFO B"}}));
  SendFrom(0x17, "", "  FM ", "", protocol::ModeCommand(protocol::modes::kFm));
  ExpectRow23(RowWith({{5, " QRG: "}, {25, " Mode:   FM "}, {45, "VFO B"}}));
  SendFrom(0x17, "", "", "", protocol::StepUpCommand());
  ExpectRow23(RowWith({{5, " QRG: "}, {25, " Mode:   FM "}, {45, "VFO B"}}));
  // Four commands of six bytes: the one without any text is sent like the others.
  EXPECT_EQ(m.serial.bytes.size(), 24u);
}

TEST_F(SendCatCommandTest, CallerMayHandOverTheLastFrequencyTextItself) {
  station.lastFrequencyText = " 3.5";
  // The argument is a view of the very string that SendCatCommand updates, so storing the text
  // must not destroy it while it is still being read.
  SendCatCommand(station, station.lastFrequencyText, "", "", protocol::StepDownCommand());
  EXPECT_EQ(station.lastFrequencyText, " 3.5");
  EXPECT_EQ(RowText(m.page, 23, 5, 14), " QRG:  3.5");
}

TEST_F(SendCatCommandTest, AFailedWriteIsReportedToTheCaller) {
  m.serial.failWith = EIO;
  // The key for the message is pushed when the keyboard is emptied, because one queued beforehand
  // would be thrown away.
  m.keyboard.onDiscard = [this] {
    m.keyboard.Push(platform::CharKey(platform::keys::kReturn));
  };  // for the message about the port
  const platform::SerialWriteResult result = SendCatCommand(station, " 14.25", "", "", protocol::StepUpCommand());
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error, EIO);
  // Nothing went out, so the status line does not claim it.
  EXPECT_EQ(RowText(m.page, 23, 1, 80), std::string(80, ' '));
  EXPECT_EQ(station.lastFrequencyText, "");
  // A failure must not stick: once the line works again, the next command goes through.
  m.serial.failWith = 0;
  EXPECT_TRUE(SendCatCommand(station, "", "", "", protocol::StepUpCommand()).Ok());
}

}  // namespace
}  // namespace ft757::cat
