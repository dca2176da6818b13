// The program's start from its command line, on test doubles: commands given
// with --send, the trace of a one-shot run and of a screen session, and what
// stops a run before anything is sent.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cat/command_trace.h"
#include "doubles/test_machine.h"
#include "run/program_entry.h"
#include "screen_program/screen_program.h"

namespace ft757::run {
namespace {

using testing::CapturingSerialLine;
using testing::FakeClock;
using testing::TestMachine;
using Bytes = std::vector<std::uint8_t>;

// A port that the run opens: it writes into `line`, which outlives it.
class BorrowedLine : public platform::SerialLine {
 public:
  explicit BorrowedLine(platform::SerialLine& line) : line_(line) {}
  platform::SerialWriteResult Write(std::span<const std::uint8_t> bytes) override { return line_.Write(bytes); }
  std::string Device() const override { return line_.Device(); }

 private:
  platform::SerialLine& line_;
};

// Writes into `inner`, but the write numbered `failing` fails after taking
// `sentBeforeFailing` bytes; `onFailing` runs just before it.
struct FailingLine : platform::SerialLine {
  FailingLine(CapturingSerialLine& line, int failingWrite, int errorCode, std::size_t sentBefore)
      : inner(line), failing(failingWrite), error(errorCode), sent(sentBefore) {}
  platform::SerialWriteResult Write(std::span<const std::uint8_t> bytes) override {
    const bool fails = ++writes == failing;
    if (fails && onFailing) onFailing();
    inner.failWith = fails ? error : 0;
    inner.sentBeforeFailing = sent;
    const platform::SerialWriteResult result = inner.Write(bytes);
    inner.failWith = 0;
    return result;
  }
  std::string Device() const override { return inner.Device(); }

  CapturingSerialLine& inner;
  int failing;
  int error;
  std::size_t sent;
  int writes = 0;
  std::function<void()> onFailing;
};

// A signal that comes before look number `at` (1: before the first block).
struct SignalAtLook : platform::EndingSignals {
  SignalAtLook(int lookAt, int number) : at(lookAt), signal(number) {}
  int Take() override { return ++looks == at ? signal : 0; }
  int at;
  int signal;
  int looks = 0;
};

// Standard output or error as a string, through a file of its own (a
// temporary file, which every platform has).
class Captured {
 public:
  Captured() : file_(std::tmpfile()) {}
  ~Captured() { std::fclose(file_); }
  std::FILE* File() { return file_; }
  std::string Text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::FILE* file_;
};

class CommandLineRun : public ::testing::Test {
 protected:
  CommandLineRun() {
    // A name nobody has taken; the trace makes the file.
    tracePath_ = (std::filesystem::temp_directory_path() /
                  ("ft757-trace-" + std::to_string(std::random_device{}()) + std::to_string(std::rand())))
                     .string();
    serial_.device = "/dev/ttyUSB0";
  }
  ~CommandLineRun() override { std::filesystem::remove(tracePath_); }

  int Run(std::vector<std::string> arguments, const char* portVariable = "/dev/ttyUSB0") {
    ProgramPlatform host{
        [this](const std::string& device, const platform::SerialSettings& settings,
               std::string& error) -> std::unique_ptr<platform::SerialLine> {
          openedDevices_.push_back(device);
          byteDelayMs_ = settings.byteDelayMs;
          if (!openError_.empty()) {
            error = openError_;
            return nullptr;
          }
          if (failing_) return std::make_unique<BorrowedLine>(*failing_);
          return std::make_unique<BorrowedLine>(serial_);
        },
        [this](cat::Transmitter& transmitter, NetworkPort*, platform::Language language) {
          platform::SerialLine& serial = transmitter.Line();
          platform::Machine machine{screen_.page,  screen_.console, screen_.keyboard, screen_.speaker,
                                    screen_.clock, serial,          screen_.wait};
          cat::Station station(machine, language, &transmitter);
          screen_program::RunScreenProgram(station);
          return 0;
        },
        clock_, reportTo_ != nullptr ? reportTo_ : out_.File(), err_.File()};
    if (signalAt_ > 0) {
      host.holdEndingSignals = [this] { return std::make_unique<SignalAtLook>(signalAt_, 15); };
    }
    return RunFromCommandLine(arguments, portVariable, host);
  }

  std::vector<std::string> TraceLines() const {
    std::ifstream in(tracePath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  FakeClock clock_;
  CapturingSerialLine serial_;
  TestMachine screen_;  // the screen program's page and keys
  std::string openError_;
  std::unique_ptr<FailingLine> failing_;  // when set, the port writes through it
  std::vector<std::string> openedDevices_;
  int byteDelayMs_ = -1;
  int signalAt_ = 0;  // when set, signal 15 comes before that look between blocks
  std::FILE* reportTo_ = nullptr;  // when set, standard output in place of out_
  Captured out_;
  Captured err_;
  std::string tracePath_;
};

TEST_F(CommandLineRun, SendsEveryWordInOrderAndReportsEachBlock) {
  EXPECT_EQ(Run({"--send", "14.074", "-s", "USB", "--byte-delay=20", "--trace", tracePath_, "--send", "split-on"}),
            0);
  EXPECT_EQ(serial_.bytes, (Bytes{0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D,  //
                                  0x00, 0x00, 0x00, 0x01, 0x01, 0x0D}));
  EXPECT_EQ(out_.Text(),
            "00 74 40 01 0a 0d  FREQ 14.07400 MHz\n"
            "00 00 00 01 0c 0d  MODE USB\n"
            "00 00 00 01 01 0d  SPLIT on\n");
  EXPECT_EQ(err_.Text(), "");
  EXPECT_EQ(openedDevices_, std::vector<std::string>{"/dev/ttyUSB0"});
  EXPECT_EQ(byteDelayMs_, 20);
  const std::vector<std::string> trace = {
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 74 40 01 0a 0d  FREQ 14.07400 MHz",
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 00 00 01 0c 0d  MODE USB",
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 00 00 01 01 0d  SPLIT on",
  };
  EXPECT_EQ(TraceLines(), trace);
}

TEST_F(CommandLineRun, TheDeviceArgumentWinsOverTheVariable) {
  EXPECT_EQ(Run({"-s", "up", "/dev/ttyUSB7"}, "/dev/ttyUSB0"), 0);
  EXPECT_EQ(Run({"-s", "up"}, "/dev/ttyUSB0"), 0);
  EXPECT_EQ(Run({"-s", "up"}, nullptr), 0);
  EXPECT_EQ(openedDevices_, (std::vector<std::string>{"/dev/ttyUSB7", "/dev/ttyUSB0", "/dev/ttyS0"}));
}

// One word that is no command stops the run before the port is opened, even
// after valid words, and names the word.
TEST_F(CommandLineRun, AnInvalidWordSendsNothingAtAll) {
  for (const char* word : {"14,25", "14.25abc", "31", "0.1499999", "xyz", "split"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(Run({"--trace", tracePath_, "-s", "usb", "-s", "14.25", "-s", word}), 2);
    EXPECT_TRUE(openedDevices_.empty());
    EXPECT_TRUE(serial_.bytes.empty());
    EXPECT_TRUE(TraceLines().empty());
  }
  const std::string err = err_.Text();
  EXPECT_NE(err.find("ft757cat: --send '14,25': a frequency takes a decimal point, not a comma (see ft757cat --help)\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("ft757cat: --send '0.1499999': outside the tuning range, 0.15 to 29.99998 MHz"),
            std::string::npos)
      << err;
  EXPECT_EQ(out_.Text(), "");
}

TEST_F(CommandLineRun, ATraceThatCannotBeOpenedStopsTheRunBeforeThePort) {
  EXPECT_EQ(Run({"--trace", "/nonexistent-dir/trace.log", "-s", "usb"}), 2);
  EXPECT_EQ(Run({"--trace", "/nonexistent-dir/trace.log"}), 2);
  EXPECT_TRUE(openedDevices_.empty());
  EXPECT_EQ(err_.Text(),
            "ft757cat: cannot open the trace file /nonexistent-dir/trace.log: No such file or directory\n"
            "ft757cat: cannot open the trace file /nonexistent-dir/trace.log: No such file or directory\n");
}

TEST_F(CommandLineRun, APortThatCannotBeOpenedNamesEveryBlockNotSent) {
  openError_ = "cannot open serial port /dev/ttyUSB0: Device or resource busy\nthe port is in use by another program";
  EXPECT_EQ(Run({"-s", "vfo-b", "-s", "down", "--trace", tracePath_}), 1);
  EXPECT_EQ(err_.Text(),
            "ft757cat: cannot open serial port /dev/ttyUSB0: Device or resource busy\n"
            "the port is in use by another program\n"
            "ft757cat: not sent: 00 00 00 01 05 0d  VFO B\n"
            "ft757cat: not sent: 00 00 00 00 08 0d  DOWN\n");
  EXPECT_EQ(out_.Text(), "");
  const std::vector<std::string> trace = {
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 00 00 01 05 0d  VFO B  not sent: cannot open serial port "
      "/dev/ttyUSB0: Device or resource busy",
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 00 00 00 08 0d  DOWN  not sent: cannot open serial port "
      "/dev/ttyUSB0: Device or resource busy",
  };
  EXPECT_EQ(TraceLines(), trace);
}

// The second block goes out in part only: the run stops there, says how much
// went, and names the blocks not sent; the trace holds all three.
TEST_F(CommandLineRun, ABlockThatFailsStopsTheRunAndIsSaidSo) {
  failing_ = std::make_unique<FailingLine>(serial_, 2, ETIMEDOUT, 2);
  EXPECT_EQ(Run({"-s", "am", "-s", "7.05", "-s", "up", "--trace", tracePath_}), 1);
  EXPECT_EQ(serial_.bytes, (Bytes{0x00, 0x00, 0x00, 0x04, 0x0C, 0x0D, 0x00, 0x50}));
  EXPECT_EQ(out_.Text(), "00 00 00 04 0c 0d  MODE AM\n");
  // The reason is the C library's words for ETIMEDOUT ("Connection timed
  // out" in glibc).
  const std::string reason = std::strerror(ETIMEDOUT);
  EXPECT_EQ(err_.Text(),
            "ft757cat: cannot send to serial port /dev/ttyUSB0: " + reason +
                "; 2 of 6 bytes of the block went out\n"
                "ft757cat: not sent whole: 00 50 70 00 0a 0d  FREQ 7.05000 MHz\n"
                "ft757cat: not sent: 00 00 00 00 07 0d  UP\n");
  const std::vector<std::string> trace = {
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 00 00 04 0c 0d  MODE AM",
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 50 70 00 0a 0d  FREQ 7.05000 MHz  not sent whole, 2 of 6 bytes "
      "went out: " + reason,
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  00 00 00 00 07 0d  UP  not sent: not tried after the block before "
      "it failed",
  };
  EXPECT_EQ(TraceLines(), trace);
}

// A signal ends the run between two blocks: the blocks before it are sent and
// reported, those after it named and traced as not sent; after the last
// block it still ends the run as a signal does.
TEST_F(CommandLineRun, ASignalEndsTheRunBetweenBlocks) {
  struct Case {
    int look;
    Bytes sent;
    std::string out;
    std::string err;
    std::vector<std::string> trace;
  };
  const std::string fm = "00 00 00 05 0c 0d  MODE FM";
  const std::string up = "00 00 00 00 07 0d  UP";
  const std::string prefix = "2026-12-24 09:05:07.042  /dev/ttyUSB0  ";
  const std::string why = "  not sent: the program was ended by signal 15";
  const Case cases[] = {
      {1, {}, "", "ft757cat: not sent: " + fm + "\nft757cat: not sent: " + up + "\n",
       {prefix + fm + why, prefix + up + why}},
      {2, {0x00, 0x00, 0x00, 0x05, 0x0C, 0x0D}, fm + "\n", "ft757cat: not sent: " + up + "\n",
       {prefix + fm, prefix + up + why}},
      {3, {0x00, 0x00, 0x00, 0x05, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}, fm + "\n" + up + "\n", "",
       {prefix + fm, prefix + up}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    signalAt_ = c.look;
    serial_.bytes.clear();
    std::filesystem::remove(tracePath_);
    const std::size_t outBefore = out_.Text().size();
    const std::size_t errBefore = err_.Text().size();
    EXPECT_EQ(Run({"-s", "fm", "-s", "up", "--trace", tracePath_}), 128 + 15);
    EXPECT_EQ(serial_.bytes, c.sent);
    EXPECT_EQ(out_.Text().substr(outBefore), c.out);
    EXPECT_EQ(err_.Text().substr(errBefore), c.err);
    EXPECT_EQ(TraceLines(), c.trace);
  }
}

// The screen program with a trace: every block it sends is a line, a block
// that fails one that says so, with the time of each.
TEST_F(CommandLineRun, TheTraceRecordsEveryBlockOfAScreenSession) {
  // The mode list's second command fails, a second later than the others.
  failing_ = std::make_unique<FailingLine>(serial_, 3, EIO, 0);
  failing_->onFailing = [this] { clock_.now.second = 8; };
  // Frequency 14.25; the mode list: LSB, USB (fails); once the message is
  // there a key for it, FM, out of the list and the program.
  screen_.keyboard.Type("F14.25\rBLU");
  screen_.keyboard.onDiscard = [this] { screen_.keyboard.Type("\rF\x1b\x1b"); };
  EXPECT_EQ(Run({"--trace=" + tracePath_}), 0);
  const std::vector<std::string> trace = {
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  keys  00 50 42 01 0a 0d  FREQ 14.25000 MHz",
      "2026-12-24 09:05:07.042  /dev/ttyUSB0  keys  00 00 00 00 0c 0d  MODE LSB",
      "2026-12-24 09:05:08.042  /dev/ttyUSB0  keys  00 00 00 01 0c 0d  MODE USB  not sent: Input/output error",
      "2026-12-24 09:05:08.042  /dev/ttyUSB0  keys  00 00 00 05 0c 0d  MODE FM",
  };
  EXPECT_EQ(TraceLines(), trace);
  EXPECT_EQ(out_.Text(), "");
}

// A trace that takes no line (a full disk) loses the record, not the
// commands: they go out, and the run says at its end that the trace is not
// whole.
TEST_F(CommandLineRun, ATraceThatCannotBeWrittenIsSaidAtTheEnd) {
#ifdef _WIN32
  GTEST_SKIP() << "no full device here";
#endif
  EXPECT_EQ(Run({"--trace", "/dev/full", "-s", "usb"}), 0);
  EXPECT_EQ(serial_.bytes, (Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
  EXPECT_EQ(out_.Text(), "00 00 00 01 0c 0d  MODE USB\n");
  screen_.keyboard.Type("BL\x1b\x1b");
  EXPECT_EQ(Run({"--trace=/dev/full"}), 0);
  EXPECT_EQ(serial_.bytes, (Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D}));
  EXPECT_EQ(err_.Text(),
            "ft757cat: the blocks went out, but the trace file /dev/full could not be written\n"
            "ft757cat: the trace file /dev/full could not be written in full\n");
}

// Standard output that takes nothing: the block still counts as sent, and
// standard error says that its report was lost.
TEST_F(CommandLineRun, AReportThatCannotBeWrittenIsSaid) {
#ifdef _WIN32
  GTEST_SKIP() << "no full device here";
#else
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  reportTo_ = full;
  EXPECT_EQ(Run({"-s", "usb"}), 0);
  std::fclose(full);
  EXPECT_EQ(serial_.bytes, (Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
  EXPECT_EQ(err_.Text(), "ft757cat: the blocks went out, but their report could not be written\n");
#endif
}

// A run that fails says also what its trace and its report lost, after the
// blocks not sent.
TEST_F(CommandLineRun, ARunThatFailsSaysAlsoWhatTheTraceAndTheReportLost) {
#ifdef _WIN32
  GTEST_SKIP() << "no full device here";
#else
  const std::string lost =
      "ft757cat: the trace file /dev/full could not be written in full\n"
      "ft757cat: the report of the blocks sent could not be written\n";
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  reportTo_ = full;
  failing_ = std::make_unique<FailingLine>(serial_, 2, EIO, 0);
  EXPECT_EQ(Run({"-s", "am", "-s", "up", "--trace", "/dev/full"}), 1);
  EXPECT_EQ(err_.Text(),
            "ft757cat: cannot send to serial port /dev/ttyUSB0: " + std::string(std::strerror(EIO)) +
                "\nft757cat: not sent: 00 00 00 00 07 0d  UP\n" + lost);
  signalAt_ = 2;
  failing_.reset();
  std::clearerr(full);
  const std::size_t before = err_.Text().size();
  EXPECT_EQ(Run({"-s", "am", "-s", "up", "--trace", "/dev/full"}), 128 + 15);
  EXPECT_EQ(err_.Text().substr(before), "ft757cat: not sent: 00 00 00 00 07 0d  UP\n" + lost);
  std::fclose(full);
#endif
}

TEST(TraceLine, ShowsControlCharactersFromOutsideAsEscapes) {
  const Bytes block{0x00, 0x00, 0x00, 0x00, 0x08, 0x0D};
  EXPECT_EQ(cat::TraceLine({2027, 1, 2, 3, 4, 5, 6}, "/tmp/\x1b[2J", block, {EIO, "gone\n\x07", 0}),
            "2027-01-02 03:04:05.006  /tmp/\\e[2J  00 00 00 00 08 0d  DOWN  not sent: gone\\x0a\\x07");
  const Bytes odd{0x0A, 0x0D};
  EXPECT_EQ(cat::TraceLine({2027, 1, 2, 3, 4, 5, 6}, "d", odd, {}), "2027-01-02 03:04:05.006  d  0a 0d  not a command block");
}

}  // namespace
}  // namespace ft757::run
