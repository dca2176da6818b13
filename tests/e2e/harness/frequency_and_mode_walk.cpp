/*
 * Drives the program by keys and waits after the main steps for the exact screen or bytes they
 * should cause, so that the next key meets a settled program. TypeFrequency leaves the dialog open
 * with the text in it; sending it is up to the caller before ChooseUsbThenQuit.
 */
#include "frequency_and_mode_walk.h"

#include <chrono>
#include <optional>

#include "program_screens.h"

namespace ft757::e2e {

using namespace std::chrono_literals;

// A failed ASSERT returns from this function only, so the caller has to check for fatal failures
// itself.
void TypeFrequency(TmuxSession& session, const ExpectedScreen& frame, const std::string& text) {
  session.SendKeys({"F"});
  ExpectedScreen dialog = frame;
  DrawFrequencyDialog(dialog, "");
  ASSERT_TRUE(EventuallyShows(session, dialog));
  session.SendText(text);
  DrawFrequencyDialog(dialog, text);
  ASSERT_TRUE(EventuallyShows(session, dialog));
}

void ChooseUsbThenQuit(TmuxSession& session, ExpectedScreen frame, const std::string& frequencyText,
                       std::vector<std::uint8_t> bytes) {
  session.SendKeys({"B"});
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D});
  ASSERT_TRUE(PortReceived(session, bytes));
  // Written into `frame` before it is copied, so the new mode is also expected after the list
  // closes.
  WriteStatus(frame, frequencyText, " USB ", "", 0x17);
  ExpectedScreen modes = frame;
  DrawBar(modes, kMode);
  DrawList(modes, ModeList(), 2);
  ASSERT_TRUE(EventuallyShows(session, modes));

  session.SendKeys({"Escape"});
  DrawBar(frame, kMode);
  ASSERT_TRUE(EventuallyShows(session, frame));
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  // Compared again after the exit, to catch anything sent while quitting.
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes));
  EXPECT_EQ(session.Stderr(), "");
  EXPECT_TRUE(EventuallyShows(session, ExpectedScreen{}));
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
}

}  // namespace ft757::e2e
