// The event lines without a screen: written at once while the output takes
// them, queued while it has stopped, what the queue cannot hold counted and
// said once there is room, the lines that must be kept preferred.

#include <gtest/gtest.h>

#include <string>

#include "doubles/test_machine.h"
#include "platform/event_log.h"

namespace ft757::platform {
namespace {

using testing::TestLogOutput;

std::string Lines(std::initializer_list<const char*> texts) {
  std::string lines;
  for (const char* text : texts) lines += std::string("ft757cat: ") + text + "\n";
  return lines;
}

TEST(EventLog, WritesEachLineAtOnceWhileTheOutputTakesIt) {
  TestLogOutput output;
  EventLog log(output);
  log.Write("client 127.0.0.1:50412 connected");
  log.Write("a name with \x1b[2J in it");
  EXPECT_EQ(output.written, Lines({"client 127.0.0.1:50412 connected", "a name with \\e[2J in it"}));
  EXPECT_EQ(log.Queued(), 0u);
  EXPECT_FALSE(output.ready) << "nothing waited for";
}

TEST(EventLog, AStoppedOutputHoldsNothingUpAndGetsTheLinesWholeAndInOrderLater) {
  TestLogOutput output;
  output.room = 15;  // a line cut in the middle
  EventLog log(output);
  log.Write("first");
  log.Write("second");
  log.Write("third");
  EXPECT_EQ(output.written, "ft757cat: first");
  EXPECT_EQ(log.Queued(), 3u);
  ASSERT_TRUE(output.ready) << "its room is waited for";
  output.Open(7);
  EXPECT_EQ(output.written, "ft757cat: first\nft757c");
  output.Open();
  EXPECT_EQ(output.written, Lines({"first", "second", "third"}));
  EXPECT_EQ(log.Queued(), 0u);
}

TEST(EventLog, WhatTheQueueCannotHoldIsCountedAndTheCountSaidOnceItDrains) {
  TestLogOutput output;
  output.room = 0;
  EventLog log(output, {.maxLines = 4});
  for (int i = 1; i <= 10; ++i) log.Write("line " + std::to_string(i));
  EXPECT_EQ(log.Queued(), 4u);
  EXPECT_EQ(log.Lost(), 6u);
  output.Open();
  log.Write("after");
  EXPECT_EQ(output.written, Lines({"line 1", "line 2", "line 3", "line 4", "6 event lines could not be written", "after"}));
  EXPECT_EQ(log.Lost(), 0u);

  // One more lost, said in the singular; the bound in bytes as well.
  output.room = 0;
  EventLog small(output, {.maxBytes = 40});
  small.Write("one of 21 bytes");
  small.Write("two of 21 bytes");
  output.written.clear();
  output.Open();
  EXPECT_EQ(output.written, Lines({"one of 21 bytes", "1 event line could not be written"}));
}

TEST(EventLog, ALineThatMustBeKeptTakesThePlaceOfTheOldestOrdinaryOne) {
  TestLogOutput output;
  output.room = 12;  // the first line begun: it goes out whole
  EventLog log(output, {.maxLines = 3});
  log.Write("connected 1");
  log.Write("connected 2");
  log.Write("connected 3");
  log.Write("FREQ 14.07400 MHz not sent", LineWeight::kKept);
  log.Write("MODE USB not sent", LineWeight::kKept);
  // Full of lines begun or kept: even a kept one is lost now, and counted.
  log.Write("MODE LSB not sent", LineWeight::kKept);
  log.Write("connected 4");
  output.Open();
  EXPECT_EQ(output.written, Lines({"connected 1", "FREQ 14.07400 MHz not sent", "MODE USB not sent",
                                   "4 event lines could not be written"}));
}

TEST(EventLog, WhatIsStillQueuedAtTheEndGetsOneLastTry) {
  TestLogOutput output;
  output.room = 0;
  {
    EventLog log(output, {.maxLines = 2});
    log.Write("first");
    log.Write("second");
    log.Write("third");
    output.room = SIZE_MAX;  // room again, but nobody has said so yet
  }
  EXPECT_EQ(output.written, Lines({"first", "second", "1 event line could not be written"}));
  EXPECT_FALSE(output.ready) << "nothing is awaited once the log is gone";
}

}  // namespace
}  // namespace ft757::platform
