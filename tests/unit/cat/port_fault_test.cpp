#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cat/port_fault.h"
#include "cat/radio_functions.h"
#include "cat/send_cat_command.h"
#include "station_fixture.h"

namespace ft757::cat {
namespace {

using platform::Cell;
using platform::CharKey;
using platform::Key;
using platform::Language;

using namespace testing::list_keys;
using testing::AttrAt;
using testing::Bytes;
using testing::RowText;
using testing::Snapshot;

// The message's fixed texts in each language.
struct MessageTexts {
  std::string title;
  std::string prompt;
  std::string firstLine;
  std::string lastLine;
};
const MessageTexts kGerman{" Fehler ", "             Weiter mit einer Taste                  ",
                           "Der Befehl konnte nicht gesendet werden.",
                           "Der n\x84" "chste Befehl \x94" "ffnet die Schnittstelle neu."};
const MessageTexts kEnglish{" Error ", "                    Press any key                    ",
                            "The command could not be sent.", "The next command opens the port again."};

bool PromptShown(const platform::TextPage& page) {
  const std::string row = RowText(page, 25, 14, 66);
  return row == kGerman.prompt || row == kEnglish.prompt;
}

// The screen, the window level and the beeps each time the program waits for a key.
struct Wait {
  std::vector<Cell> screen;
  int level = 0;
  int beeps = 0;
  bool prompt = false;
};

class PortFaultTest : public testing::StationTest {
 protected:
  explicit PortFaultTest(Language language = Language::kGerman) : StationTest(language) {
    m.wait.onAwait = [this] {
      waits.push_back({Snapshot(m.page), station.video.stack.level, m.speaker.beeps, PromptShown(m.page)});
      if (onWait) onWait(waits.size());
    };
  }

  // A command that went out, so that row 23 has something to keep.
  void SendEarlierCommand() {
    SendCatCommand(station, " 14.25", " LSB ", "VFO A", protocol::FrequencyCommand({0x00, 0x50, 0x42, 0x01}));
    m.serial.bytes.clear();
  }

  // After that, LSB from the mode list, of which the line takes three bytes
  // and then no more; a key on the message, and the list left.
  void SendLsbThatTimesOutAfterThreeBytes() {
    SendEarlierCommand();
    m.serial.failWith = ETIMEDOUT;
    m.serial.sentBeforeFailing = 3;
    onWait = [this](std::size_t n) {
      if (n == 1) m.keyboard.Push(kReturnKey);  // LSB
      if (n == 2) m.keyboard.Push(kReturnKey);  // the message
      if (n == 3) m.keyboard.Push(kEscapeKey);
    };
    SelectMode(station);
  }

  static Cell At(const std::vector<Cell>& screen, int row, int col) {
    return screen[static_cast<std::size_t>((row - 1) * 80 + (col - 1))];
  }

  std::vector<Cell> Row23() const {
    std::vector<Cell> row;
    for (int col = 1; col <= 80; ++col) row.push_back(m.page.At(23, col));
    return row;
  }

  // The message window, its shadow and the prompt, cell by cell.
  static void ExpectMessage(const std::vector<Cell>& screen, const std::string& deviceLine,
                            const std::string& reason, const std::string& partLine = "",
                            const MessageTexts& texts = kGerman) {
    std::vector<std::string> rows(10, "\xBA" + std::string(66, ' ') + "\xBA");
    rows[0] = "\xC9" + std::string(66, '\xCD') + "\xBB";
    rows[9] = "\xC8" + std::string(66, '\xCD') + "\xBC";
    auto place = [&rows](int row, int col, const std::string& text) {
      rows[static_cast<std::size_t>(row - 8)].replace(static_cast<std::size_t>(col - 8), text.size(), text);
    };
    auto centred = [](const std::string& text) { return 42 - static_cast<int>(text.size()) / 2; };
    place(8, centred(texts.title), texts.title);
    place(10, centred(texts.firstLine), texts.firstLine);
    place(11, centred(partLine), partLine);
    place(12, centred(deviceLine), deviceLine);
    place(13, centred(reason), reason);
    place(15, centred(texts.lastLine), texts.lastLine);
    for (int row = 8; row <= 17; ++row) {
      for (int col = 8; col <= 75; ++col) {
        const auto want = static_cast<std::uint8_t>(rows[static_cast<std::size_t>(row - 8)][static_cast<std::size_t>(col - 8)]);
        ASSERT_EQ(At(screen, row, col), platform::MakeCell(want, 0x5F)) << "row " << row << " col " << col;
      }
    }
    for (int row = 9; row <= 18; ++row) {
      for (int col : {6, 7}) EXPECT_EQ(platform::CellAttr(At(screen, row, col)), 0x00) << row << "," << col;
    }
    for (int col = 6; col <= 73; ++col) EXPECT_EQ(platform::CellAttr(At(screen, 18, col)), 0x00) << col;
    for (int col = 14; col <= 66; ++col) {
      EXPECT_EQ(At(screen, 25, col),
                platform::MakeCell(static_cast<std::uint8_t>(texts.prompt[static_cast<std::size_t>(col - 14)]), 0x7E))
          << col;
    }
  }

  std::vector<Wait> waits;
  std::function<void(std::size_t)> onWait;  // called with the number of waits so far
};

TEST_F(PortFaultTest, AFailedModeCommandShowsTheMessageThenPutsListAndStatusBack) {
  SendEarlierCommand();
  const std::vector<Cell> statusBefore = Row23();
  m.serial.failWith = EIO;
  // The list opens on USB, so its highlight stands where it will stand again.
  station.menus.modeMenu.selection = 2;
  onWait = [this](std::size_t n) {
    if (n == 1) m.keyboard.Push(kReturnKey);  // USB, which fails
    // Return, which would choose USB again if the prompt left it to the list.
    if (n == 2) m.keyboard.Push(kReturnKey);
    if (n == 3) {
      m.serial.failWith = 0;  // plugged in again
      m.keyboard.Push(kReturnKey);
    }
    if (n == 4) m.keyboard.Push(kEscapeKey);
  };
  SelectMode(station);

  ASSERT_EQ(waits.size(), 4u);
  const Wait& message = waits[1];
  ASSERT_TRUE(message.prompt);
  EXPECT_EQ(message.level, 3);
  EXPECT_EQ(message.beeps, 1);
  ExpectMessage(message.screen, "Schnittstelle: /dev/test-serial", "Ein-/Ausgabefehler (Adapter abgezogen?)");
  // While the message shows, row 23 already tells no more than was sent.
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(At(message.screen, 23, col), statusBefore[static_cast<std::size_t>(col - 1)]) << col;

  // The list as it was, row 23 included; only the hint line has been rewritten.
  const Wait& listAgain = waits[2];
  EXPECT_FALSE(listAgain.prompt);
  EXPECT_EQ(listAgain.level, 2);
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(At(listAgain.screen, row, col), At(waits[0].screen, row, col)) << row << "," << col;
    }
  }
  EXPECT_EQ(RowText(m.page, 25, 21, 59), "Coursortasten w\x84hlen - Return aktiviert");

  // The next command goes out as usual.
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
  EXPECT_EQ(RowText(m.page, 23, 25, 36), " Mode:  USB ");
  EXPECT_EQ(RowText(m.page, 23, 5, 16), " QRG:  14.25");
  EXPECT_EQ(m.speaker.beeps, 1);
  EXPECT_EQ(m.keyboard.Pending(), 0u);
}

// Whatever the function, a command that fails leaves no trace but the
// message: nothing sent, row 23 and the last frequency as before, every
// window closed again. A key typed ahead behind the failing choice does not
// close the message: only a key pressed after it is on the screen does.
TEST_F(PortFaultTest, AFailureInsideEachFunctionIsShownOnceAndChangesNothing) {
  const struct {
    const char* name;
    void (*function)(Station&);
    std::vector<Key> typed;         // the choice and a key typed ahead behind it
    std::vector<Key> afterMessage;  // the key for the message, the way out
    bool notice;                    // the stepping notice's pause comes first
  } cases[] = {
      {"frequency", EnterFrequency, {CharKey('7'), CharKey('.'), CharKey('1'), kReturnKey, CharKey('9')}, {kReturnKey},
       false},
      {"mode FM", SelectMode, {CharKey('F'), kReturnKey}, {kReturnKey, kEscapeKey}, false},
      {"VFO B", SelectVfo, {CharKey('B'), CharKey('B')}, {kReturnKey, kEscapeKey}, false},
      {"split", SelectVfo, {CharKey('S'), kDownKey}, {kReturnKey, kEscapeKey}, false},
      {"step up", StepBand, {CharKey('U'), kEscapeKey}, {kReturnKey, kEscapeKey}, false},
      {"stepping rule", StepBand, {CharKey('A'), CharKey('U')}, {kReturnKey, kEscapeKey}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.serial.failWith = 0;
    SendEarlierCommand();
    waits.clear();
    m.speaker.beeps = 0;
    m.clock.pauses.clear();
    m.serial.failWith = ENODEV;
    const std::vector<Cell> before = Snapshot(m.page);
    for (Key key : c.typed) m.keyboard.Push(key);
    m.keyboard.onDiscard = [&] {
      for (Key key : c.afterMessage) m.keyboard.Push(key);
    };
    c.function(station);

    int prompts = 0;
    for (const Wait& wait : waits) {
      if (!wait.prompt) continue;
      ++prompts;
      // Over the menu bar and the function's own list or dialog.
      EXPECT_EQ(wait.level, 3);
      EXPECT_EQ(wait.beeps, 1);
      ExpectMessage(wait.screen, "Schnittstelle: /dev/test-serial", "Ger\x84t nicht mehr vorhanden (Adapter abgezogen?)");
    }
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(m.speaker.beeps, 1);
    EXPECT_EQ(m.clock.pauses.size(), c.notice ? 1u : 0u);
    EXPECT_TRUE(m.serial.bytes.empty());
    EXPECT_EQ(m.keyboard.Pending(), 0u);
    EXPECT_EQ(station.video.stack.level, 1);
    EXPECT_EQ(station.lastFrequencyText, " 14.25");
    EXPECT_FALSE(station.transmitter.Sent().split);
    for (int row = 1; row <= 24; ++row) {
      for (int col = 1; col <= 80; ++col) {
        ASSERT_EQ(m.page.At(row, col), At(before, row, col)) << row << "," << col;
      }
    }
  }
}

// The line took part of the block before the deadline: the message says how
// much of it went out, on the row under the first.
TEST_F(PortFaultTest, APartlySentBlockIsSaidSo) {
  SendLsbThatTimesOutAfterThreeBytes();
  ASSERT_EQ(waits.size(), 3u);
  ASSERT_TRUE(waits[1].prompt);
  ExpectMessage(waits[1].screen, "Schnittstelle: /dev/test-serial",
                "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)",
                "Nur 3 von 6 Bytes des Befehls wurden gesendet.");
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x00, 0x00}));
}

class EnglishPortFaultTest : public PortFaultTest {
 protected:
  EnglishPortFaultTest() : PortFaultTest(Language::kEnglish) {}
};

// The same message in English, the part sent said too; the device's name
// and the bytes are what they are in either language.
TEST_F(EnglishPortFaultTest, SaysItInEnglish) {
  SendLsbThatTimesOutAfterThreeBytes();
  ASSERT_EQ(waits.size(), 3u);
  ASSERT_TRUE(waits[1].prompt);
  EXPECT_EQ(waits[1].beeps, 1);
  ExpectMessage(waits[1].screen, "Port: /dev/test-serial", "The line takes no data (timed out)",
                "Only 3 of 6 bytes of the command were sent.", kEnglish);
  EXPECT_EQ(m.serial.bytes, (Bytes{0x00, 0x00, 0x00}));
  // The hint comes back in English once the key is taken.
  EXPECT_EQ(RowText(m.page, 25, 22, 58), "Cursor keys select - Return activates");
}

// Split follows only what the radio was sent: a split command that failed
// leaves the split sent as it was, so the next choice sends the same command again.
TEST_F(PortFaultTest, AFailedSplitCommandDoesNotFlipSplit) {
  const Bytes kSplitOn{0x00, 0x00, 0x00, 0x01, 0x01, 0x0D};
  const Bytes kSplitOff{0x00, 0x00, 0x00, 0x00, 0x01, 0x0D};
  for (bool startOn : {false, true}) {
    SCOPED_TRACE(startOn ? "turning split off" : "turning split on");
    station.transmitter.Send(protocol::SplitCommand(startOn), kKeysSource);
    m.serial.bytes.clear();
    m.serial.failWith = EIO;
    onWait = [this](std::size_t) {
      if (PromptShown(m.page)) m.serial.failWith = 0;
    };
    m.keyboard.onDiscard = [this] { m.keyboard.Push({kReturnKey, CharKey('S'), kEscapeKey}); };
    RunWithKeys(SelectVfo, {CharKey('S')});
    EXPECT_EQ(m.serial.bytes, startOn ? kSplitOff : kSplitOn);
    EXPECT_EQ(station.transmitter.Sent().split, !startOn);
  }
}

TEST_F(PortFaultTest, ALongDeviceNameKeepsItsEndInsideTheWindow) {
  m.serial.device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  m.serial.failWith = ETIMEDOUT;
  m.keyboard.onDiscard = [this] { m.keyboard.Push({kReturnKey, kEscapeKey}); };
  RunWithKeys(SelectMode, {kReturnKey});
  ASSERT_EQ(waits.size(), 3u);
  ASSERT_TRUE(waits[1].prompt);
  // 15 + 49 characters: the line's room of 64 exactly.
  ExpectMessage(waits[1].screen, "Schnittstelle: ...d/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)");
}

TEST(PortFaultReason, TheScreensLanguageForTheUsualErrorsAndTheSystemsWordsOtherwise) {
  const struct {
    int error;
    std::string reason;  // what the system said
    std::string shown;
    Language language = Language::kGerman;
  } cases[] = {
      {EIO, "Input/output error", "Ein-/Ausgabefehler (Adapter abgezogen?)"},
      {ENXIO, "No such device or address", "Ger\x84t nicht erreichbar (Adapter abgezogen?)"},
      {ENODEV, "No such device", "Ger\x84t nicht mehr vorhanden (Adapter abgezogen?)"},
      {ENOENT, "No such file or directory", "Ger\x84t nicht gefunden (Adapter nicht eingesteckt?)"},
      {EAGAIN, "Resource temporarily unavailable", "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)"},
      {ETIMEDOUT, "Connection timed out", "Die Leitung nimmt keine Daten an (Zeit\x81" "berschreitung)"},
      {EACCES, "Permission denied", "Zugriff verweigert (keine Berechtigung)"},
      {EBUSY, "Device or resource busy", "Schnittstelle belegt (von einem anderen Programm?)"},
      {EPIPE, "Broken pipe", "Broken pipe"},
      // A German locale's words come in UTF-8 and are shown in the code page.
      {EPIPE, "Daten\xC3\xBC" "bergabe unterbrochen (broken pipe)", "Daten\x81" "bergabe unterbrochen (broken pipe)"},
      {EPIPE, "", "Fehler " + std::to_string(EPIPE)},
      {EINVAL, std::string(70, 'x'), std::string(61, 'x') + "..."},
      {EIO, "Input/output error", "Input/output error (adapter pulled out?)", Language::kEnglish},
      {ENXIO, "No such device or address", "Device not reachable (adapter pulled out?)", Language::kEnglish},
      {ENODEV, "No such device", "Device no longer there (adapter pulled out?)", Language::kEnglish},
      {ENOENT, "No such file or directory", "Device not found (adapter not plugged in?)", Language::kEnglish},
      {EAGAIN, "Resource temporarily unavailable", "The line takes no data (timed out)", Language::kEnglish},
      {EPERM, "Operation not permitted", "Access denied (no permission)", Language::kEnglish},
      {EBUSY, "Device or resource busy", "Port busy (in use by another program?)", Language::kEnglish},
      {EPIPE, "Broken pipe", "Broken pipe", Language::kEnglish},
      {EPIPE, "", "Error " + std::to_string(EPIPE), Language::kEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortFaultReason({c.error, c.reason}, c.language), c.shown) << c.error << " " << c.reason;
    EXPECT_LE(PortFaultReason({c.error, c.reason}, c.language).size(), kPortFaultLineLength);
  }
}

}  // namespace
}  // namespace ft757::cat
