#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/console_control.h"
#include "platform/win32/console_ending_signals.h"
#include "protocol/cat_command.h"
#include "run/one_shot.h"

namespace ft757::platform::win32 {
namespace {

// A port on which Ctrl-C comes while the first block goes out.
class InterruptedLine final : public SerialLine {
 public:
  InterruptedLine(ConsoleControl& control, std::vector<std::uint8_t>& wire) : control_(control), wire_(wire) {}
  SerialWriteResult Write(std::span<const std::uint8_t> bytes) override {
    wire_.insert(wire_.end(), bytes.begin(), bytes.end());
    control_.NoteInterrupt();
    return {0, "", bytes.size()};
  }
  std::string Device() const override { return "COM9"; }

 private:
  ConsoleControl& control_;
  std::vector<std::uint8_t>& wire_;
};

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// Ctrl-C during a one-shot run ends it after the block going out, which is
// reported; the blocks kept back are named, and the status is Ctrl-C's.
TEST(ConsoleEndingSignals, CtrlCEndsAOneShotRunBetweenBlocks) {
  ConsoleControl control;
  ConsoleEndingSignals signals(control);
  EXPECT_EQ(signals.Take(), 0);

  std::vector<std::uint8_t> wire;
  std::string error;
  run::OneShot run;
  run.device = "COM9";
  run.commands = run::ReadSendWords({"usb", "vfo-b"}, error);
  ASSERT_EQ(run.commands.size(), 2u) << error;
  run.openPort = [&](std::string&) { return std::make_unique<InterruptedLine>(control, wire); };
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ASSERT_NE(err, nullptr);
  run.out = out;
  run.err = err;
  run.signals = &signals;

  EXPECT_EQ(run::RunOneShot(run), 130);
  EXPECT_EQ(wire, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
  EXPECT_NE(Contents(out).find("MODE USB"), std::string::npos);
  const std::string complaints = Contents(err);
  EXPECT_NE(complaints.find("not sent"), std::string::npos) << complaints;
  EXPECT_NE(complaints.find("00 00 00 01 05 0d"), std::string::npos) << complaints;
  // The event stays noted, so the program still ends by it.
  EXPECT_EQ(signals.Take(), 2);
  EXPECT_THROW(control.ActOnEvents(), ConsoleEnded);
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
}  // namespace ft757::platform::win32
