// The program against the simulated radio inside it (--simulate): the screen
// program and the commands of --send alike, no port opened, and what the
// radio received told at the end; and the list of ports.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "doubles/test_machine.h"
#include "run/program_entry.h"
#include "screen_program/screen_program.h"
#include "sim/simulated_radio.h"

namespace ft757::run {
namespace {

using testing::FakeClock;
using testing::TestMachine;

std::string Contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  return text;
}

class SimulateTest : public ::testing::Test {
 protected:
  ~SimulateTest() override {
    std::fclose(out_);
    std::fclose(err_);
  }

  int Run(const std::vector<std::string>& arguments) {
    ProgramPlatform host{
        [this](const std::string& device, const platform::SerialSettings&,
               std::string& error) -> std::unique_ptr<platform::SerialLine> {
          opened_.push_back(device);
          error = "no port in this test";
          return nullptr;
        },
        [this](cat::Transmitter& transmitter, NetworkPort*, platform::Language) {
          platform::SerialLine& serial = transmitter.Line();
          screenDevice_ = serial.Device();
          platform::Machine machine{screen_.page,  screen_.console, screen_.keyboard, screen_.speaker,
                                    screen_.clock, serial,          screen_.wait};
          cat::Station station(machine, platform::Language::kGerman, &transmitter);
          screen_program::RunScreenProgram(station);
          return 0;
        },
        clock_, out_, err_};
    host.listPorts = [this] { return ports_; };
    return RunFromCommandLine(arguments, "/dev/ttyUSB0", host);
  }

  FakeClock clock_;
  TestMachine screen_;
  std::FILE* out_ = std::tmpfile();
  std::FILE* err_ = std::tmpfile();
  std::vector<std::string> opened_;
  std::string screenDevice_;
  std::vector<std::string> ports_;
};

TEST_F(SimulateTest, TheScreenProgramRunsAgainstTheSimulatedRadioAndTellsWhatItReceived) {
  // 14.25 MHz from the dialog, then USB from the mode list, then quit.
  screen_.keyboard.Type("F14.25\rBU\x1b\x1b");
  EXPECT_EQ(Run({"--simulate"}), 0);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(screenDevice_, "simulated-radio");
  EXPECT_EQ(Contents(out_),
            "What the simulated radio received:\n"
            "09:05:07.042  00 50 42 01 0A 0D  FREQ       14.25000 MHz\n"
            "09:05:07.042  00 00 00 01 0C 0D  MODE       USB\n"
            "09:05:07.042                     STATE      on A: 14.25000 MHz USB; B: ? MHz ?; split ?; steps ?\n"
            "09:05:07.042                     END        2 commands, 0 faults\n");
  EXPECT_EQ(Contents(err_), "");
}

TEST_F(SimulateTest, TheCommandsOfSendGoToTheSimulatedRadio) {
  EXPECT_EQ(Run({"--simulate", "-s", "7.05", "-s", "all-steps", "-s", "down"}), 0);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Contents(out_),
            "00 50 70 00 0a 0d  FREQ 7.05000 MHz\n"
            "00 00 00 00 0d 0d  STEP-RULE Gesamt\n"
            "00 00 00 00 08 0d  DOWN\n"
            "What the simulated radio received:\n"
            "09:05:07.042  00 50 70 00 0A 0D  FREQ       7.05000 MHz\n"
            "09:05:07.042  00 00 00 00 0D 0D  STEP-RULE  Gesamt\n"
            "09:05:07.042  00 00 00 00 08 0D  DOWN       -> 6.55000 MHz\n"
            "09:05:07.042                     STATE      on A: 6.55000 MHz ?; B: ? MHz ?; split ?; steps Gesamt\n"
            "09:05:07.042                     END        3 commands, 0 faults\n");
}

// Nothing sent is said as such; a trace names the simulated radio.
TEST_F(SimulateTest, ARunWithNothingSentSaysSo) {
  screen_.keyboard.Type("\x1b");
  EXPECT_EQ(Run({"--simulate"}), 0);
  const std::string out = Contents(out_);
  EXPECT_EQ(out.substr(0, out.find("STATE")), "What the simulated radio received:\n(nothing)\n09:05:07.042" +
                                                  std::string(21, ' '));
}

// A run that cannot start tells of no run: here the network port, which this
// platform has none of, fails before the radio is reached.
TEST_F(SimulateTest, ARunThatFailsToStartPrintsNoReport) {
  EXPECT_EQ(Run({"--simulate", "--listen", "4532"}), 1);
  EXPECT_EQ(Contents(out_), "");
  EXPECT_EQ(Contents(err_), "ft757cat: this build of the program has no network port\n");
}

// As with --send, a report that cannot be written is said on standard error.
TEST_F(SimulateTest, AReportThatCannotBeWrittenIsSaid) {
  std::fclose(out_);
  out_ = std::fopen("/dev/full", "w");
  ASSERT_NE(out_, nullptr);
  screen_.keyboard.Type("BU\x1b\x1b");
  EXPECT_EQ(Run({"--simulate"}), 0);
  EXPECT_EQ(Contents(err_), "ft757cat: the report of what the simulated radio received could not be written\n");
}

// However long it runs, the radio keeps the first and the last lines.
TEST(SimulatedRadioReport, KeepsTheFirstAndTheLastLinesAndCountsTheRest) {
  FakeClock clock;
  sim::SimulatedRadio radio(clock, sim::BoundedLines(1, 2));
  const std::uint8_t up[] = {0, 0, 0, 0, 0x07, 0x0D};
  for (int i = 0; i < 6; ++i) radio.Receive(up);
  EXPECT_EQ(radio.Report(),
            "What the simulated radio received:\n"
            "09:05:07.042  00 00 00 00 07 0D  UP         -> ? (no frequency known)\n"
            "... 3 lines not shown ...\n"
            "09:05:07.042  00 00 00 00 07 0D  UP         -> ? (no frequency known)\n"
            "09:05:07.042  00 00 00 00 07 0D  UP         -> ? (no frequency known)\n"
            "09:05:07.042                     STATE      on A: ? MHz ?; B: ? MHz ?; split ?; steps ?\n"
            "09:05:07.042                     END        6 commands, 0 faults\n");
}

TEST_F(SimulateTest, ListPortsPrintsOneALineAndSaysWhenThereIsNone) {
  ports_ = {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0 -> /dev/ttyUSB0", "/dev/ttyUSB0", "/dev/ttyS0"};
  EXPECT_EQ(Run({"--list-ports", "-s", "usb"}), 0);
  EXPECT_EQ(Contents(out_), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0 -> /dev/ttyUSB0\n/dev/ttyUSB0\n/dev/ttyS0\n");
  EXPECT_TRUE(opened_.empty());
  ports_.clear();
  std::rewind(out_);
  EXPECT_EQ(Run({"--list-ports"}), 0);
  EXPECT_EQ(Contents(err_), "ft757cat: no serial ports found\n");
}

}  // namespace
}  // namespace ft757::run
