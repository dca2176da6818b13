// Every command the program can send, given through the real program in a
// real terminal: the bytes that arrive on the line and the status line on
// row 23, step by step through one session.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kAmateurNotice = "Frequenzsprünge sind jetzt auf Amateurbänder beschränkt!";
constexpr std::string_view kGeneralNotice = "Frequenzsprünge in 500kHz-Schritten";
// The notice stands for 3 s; the clock may run a little early against ours.
constexpr auto kNoticeAtLeast = 2900ms;
constexpr auto kNoticeTimeout = 8s;

// One choice in a list: the keys, the entry they land on, the five bytes
// before the line end, and what the status line's fields get.
struct Pick {
  std::vector<std::string> keys;
  int entry;
  std::array<std::uint8_t, 5> block;
  std::string modeText;
  std::string vfoText;
};

class CommandsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    session_.emplace();
  }

  void Send(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) session_->SendKeys({key});
  }

  void AddBlock(const std::array<std::uint8_t, 5>& block) {
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    bytes_.push_back(0x0D);
  }

  // The choices of one list, each with its command and the status line it
  // leaves, the list open again on the chosen entry.
  void PickEach(const ListLook& list, int barEntry, const std::vector<Pick>& picks) {
    for (const Pick& pick : picks) {
      SCOPED_TRACE("keys " + ::testing::PrintToString(pick.keys) + " for entry " + std::to_string(pick.entry));
      Send(pick.keys);
      AddBlock(pick.block);
      WriteStatus(frame_, frequency_, pick.modeText, pick.vfoText, 0x17);
      ExpectedScreen screen = frame_;
      DrawBar(screen, barEntry);
      DrawList(screen, list, pick.entry);
      ASSERT_TRUE(PortReceived(*session_, bytes_));
      ASSERT_TRUE(EventuallyShows(*session_, screen));
    }
  }

  std::optional<TmuxSession> session_;
  ExpectedScreen frame_ = StartScreen();  // the screen with no window open
  std::string frequency_;                 // the frequency text last entered
  std::vector<std::uint8_t> bytes_;       // all that should have arrived
};

TEST_F(CommandsE2e, SendsEveryCommandAndShowsItOnTheStatusLine) {
  TmuxSession& session = *session_;
  ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();

  // "F": the frequency dialog; the typed line is echoed from column 39.
  auto dialog = [&](std::string_view typed) {
    ExpectedScreen screen = frame_;
    DrawBar(screen, kFrequency);
    DrawFrequencyDialog(screen, typed);
    return screen;
  };
  session.SendKeys({"F"});
  ASSERT_TRUE(EventuallyShows(session, dialog("")));

  // An entry out of range: a fresh, empty dialog and nothing sent.
  session.SendText("30");
  ASSERT_TRUE(EventuallyShows(session, dialog("30")));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(EventuallyShows(session, dialog("")));
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());

  // Escape clears the line; Backspace and Left each take back one character.
  session.SendText("7");
  ASSERT_TRUE(EventuallyShows(session, dialog("7")));
  session.SendKeys({"Escape"});
  ASSERT_TRUE(EventuallyShows(session, dialog("")));
  session.SendText("14.3");
  session.SendKeys({"BSpace"});
  ASSERT_TRUE(EventuallyShows(session, dialog("14.")));
  session.SendText("26");
  session.SendKeys({"Left"});
  ASSERT_TRUE(EventuallyShows(session, dialog("14.2")));
  session.SendText("5");
  ASSERT_TRUE(EventuallyShows(session, dialog("14.25")));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{8, 36, "═ Frequenz ═", 0x5F},
                                                   {11, 28, "Bitte die Frequenz eingeben:", 0x5F},
                                                   {13, 38, " 14.25 ", 0x5F}}));

  // Return: the command goes out and row 23 shows it in the dialog's colours.
  session.SendKeys({"Enter"});
  frequency_ = " 14.25";
  AddBlock({0x00, 0x50, 0x42, 0x01, 0x0A});
  DrawBar(frame_, kFrequency);
  WriteStatus(frame_, frequency_, "", "", 0x5F);
  ASSERT_TRUE(PortReceived(session, bytes_));
  ASSERT_TRUE(EventuallyShows(session, frame_));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{23, 1, "    ", 0x07},
                                                   {23, 5, " QRG:  14.25", 0x5F},
                                                   {23, 17, " ", 0x5F},
                                                   {23, 18, std::string(7, ' '), 0x07},
                                                   {23, 25, " Mode: ", 0x5F},
                                                   {23, 32, std::string(49, ' '), 0x07}}));

  // "B": the mode list; every mode, by cursor and by hot key (either case).
  session.SendKeys({"B"});
  ExpectedScreen modes = frame_;
  DrawBar(modes, kMode);
  DrawList(modes, ModeList(), 1);
  ASSERT_TRUE(EventuallyShows(session, modes));
  PickEach(ModeList(), kMode,
           {{{"Enter"}, 1, {0, 0, 0, 0x00, 0x0C}, " LSB ", ""},
            {{"Down", "Enter"}, 2, {0, 0, 0, 0x01, 0x0C}, " USB ", ""},
            {{"Down", "Enter"}, 4, {0, 0, 0, 0x02, 0x0C}, " CW-W", ""},
            {{"n"}, 5, {0, 0, 0, 0x03, 0x0C}, " CW-N", ""},
            {{"Down", "Enter"}, 7, {0, 0, 0, 0x04, 0x0C}, "  AM ", ""},
            {{"F"}, 8, {0, 0, 0, 0x05, 0x0C}, "  FM ", ""}});
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{23, 5, " QRG:  14.25", 0x17}, {23, 25, " Mode:   FM ", 0x17}}));

  // Right: the VFO list at once; both VFOs, then split on and off again.
  session.SendKeys({"Right"});
  ExpectedScreen vfos = frame_;
  DrawBar(vfos, kVfo);
  DrawList(vfos, VfoList(), 1);
  ASSERT_TRUE(EventuallyShows(session, vfos));
  PickEach(VfoList(), kVfo,
           {{{"Enter"}, 1, {0, 0, 0, 0x00, 0x05}, "", "VFO A"},
            {{"b"}, 2, {0, 0, 0, 0x01, 0x05}, "", "VFO B"},
            {{"S"}, 3, {0, 0, 0, 0x01, 0x01}, "", "Split"},
            {{"Enter"}, 3, {0, 0, 0, 0x00, 0x01}, "", "Split"}});
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(),
                         {{23, 5, " QRG:  14.25", 0x17}, {23, 25, " Mode:   FM ", 0x17}, {23, 45, "Split", 0x17}}));

  // Right: the stepping list. "A" shows its notice first and sends only when
  // the notice has gone; "G", typed while the notice stands, is not lost.
  session.SendKeys({"Right"});
  ExpectedScreen steps = frame_;
  DrawBar(steps, kStep);
  DrawList(steps, StepList(), 1);
  ASSERT_TRUE(EventuallyShows(session, steps));

  const std::vector<std::uint8_t> beforeNotice = bytes_;
  const auto amateurChosen = std::chrono::steady_clock::now();
  session.SendKeys({"A"});
  ExpectedScreen notice = steps;
  DrawNotice(notice, kAmateurNotice);
  ASSERT_TRUE(EventuallyShows(session, notice));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{8, 36, "═ Speicher ═", 0x5F},
                                                   {11, 13, " ", 0x5F},
                                                   {11, 14, std::string(kAmateurNotice), 0x5F},
                                                   {11, 70, " ", 0x5F}}));
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(beforeNotice)) << "sent while the notice stands";
  session.SendKeys({"G"});

  AddBlock({0, 0, 0, 0x01, 0x0D});
  ASSERT_TRUE(PortReceived(session, bytes_, kNoticeTimeout));
  const auto amateurSent = std::chrono::steady_clock::now();
  EXPECT_GE(amateurSent - amateurChosen, kNoticeAtLeast);

  // The list came back with the mark moved to "Gesamt" by the waiting key,
  // and that entry's notice is up before its command goes out.
  WriteStatus(frame_, frequency_, "", "", 0x17);
  notice = frame_;
  DrawBar(notice, kStep);
  DrawList(notice, StepList(), 2);
  DrawNotice(notice, kGeneralNotice);
  ASSERT_TRUE(EventuallyShows(session, notice));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{11, 25, std::string(kGeneralNotice), 0x5F}}));
  const std::vector<std::uint8_t> afterAmateur = bytes_;
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(afterAmateur)) << "sent while the notice stands";
  AddBlock({0, 0, 0, 0x00, 0x0D});
  ASSERT_TRUE(PortReceived(session, bytes_, kNoticeTimeout));
  EXPECT_GE(std::chrono::steady_clock::now() - amateurSent, kNoticeAtLeast);
  steps = frame_;
  DrawBar(steps, kStep);
  DrawList(steps, StepList(), 2);
  ASSERT_TRUE(EventuallyShows(session, steps));

  PickEach(StepList(), kStep,
           {{{"u"}, 3, {0, 0, 0, 0, 0x07}, "", ""},
            {{"Enter"}, 3, {0, 0, 0, 0, 0x07}, "", ""},
            {{"D"}, 4, {0, 0, 0, 0, 0x08}, "", ""}});
  // The steps leave every field as the commands before them left it.
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(),
                         {{23, 5, " QRG:  14.25", 0x17}, {23, 25, " Mode:   FM ", 0x17}, {23, 45, "Split", 0x17}}));

  // Escape closes the list and the bar waits on "UP/DOWN"; Escape again quits.
  session.SendKeys({"Escape"});
  DrawBar(frame_, kStep);
  ASSERT_TRUE(EventuallyShows(session, frame_));
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes_));
  EXPECT_EQ(session.Stderr(), "");
}

}  // namespace
}  // namespace ft757::e2e
