// Where the state files are and what each is called, the record read from
// one and written back, and the keeping of it while the program serves:
// written once it changed, then at most once a gap, the last change always.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <asio/io_context.hpp>

#include "doubles/test_machine.h"
#include "protocol/sent_state_text.h"
#include "run/record_keeping.h"
#include "run/state_file.h"

namespace ft757::run {
namespace {

using namespace std::chrono_literals;

// STATE_DIRECTORY is taken as it stands, XDG_STATE_HOME gets /ft757cat added, and HOME gets
// /.local/state/ft757cat. A variable that is unset or holds a relative path is passed over for the
// next one, and an empty result means that no folder was found.
TEST(StateFile, TheFolderComesFromTheEnvironmentInItsOrder) {
  using Variables = std::map<std::string, std::string>;
  const struct {
    Variables variables;
    bool windows;
    std::string folder;
  } cases[] = {
      {{{"STATE_DIRECTORY", "/var/lib/ft757cat"}, {"XDG_STATE_HOME", "/x"}, {"HOME", "/home/dl1abc"}}, false,
       "/var/lib/ft757cat"},
      // Several StateDirectory= folders: the first.
      {{{"STATE_DIRECTORY", "/var/lib/ft757cat:/var/lib/other"}}, false, "/var/lib/ft757cat"},
      {{{"XDG_STATE_HOME", "/home/dl1abc/.state"}, {"HOME", "/home/dl1abc"}}, false, "/home/dl1abc/.state/ft757cat"},
      {{{"XDG_STATE_HOME", "/home/dl1abc/.state/"}}, false, "/home/dl1abc/.state/ft757cat"},
      {{{"HOME", "/home/dl1abc"}}, false, "/home/dl1abc/.local/state/ft757cat"},
      // A relative path does not count.
      {{{"STATE_DIRECTORY", "state"}, {"XDG_STATE_HOME", ".state"}, {"HOME", "/home/dl1abc"}}, false,
       "/home/dl1abc/.local/state/ft757cat"},
      {{{"HOME", "home"}}, false, ""},
      {{}, false, ""},
      {{{"LOCALAPPDATA", "C:\\Users\\dl1abc\\AppData\\Local"}, {"HOME", "/home/dl1abc"}}, false,
       "/home/dl1abc/.local/state/ft757cat"},
      // Windows: its local application data before a home folder.
      {{{"LOCALAPPDATA", "C:\\Users\\dl1abc\\AppData\\Local"}, {"HOME", "C:\\Users\\dl1abc"}}, true,
       "C:\\Users\\dl1abc\\AppData\\Local\\ft757cat"},
      {{{"STATE_DIRECTORY", "D:\\state"}, {"LOCALAPPDATA", "C:\\Local"}}, true, "D:\\state"},
      {{{"LOCALAPPDATA", "Local"}}, true, ""},
  };
  for (const auto& c : cases) {
    // The lookup and the platform are both passed in, so the Windows order is tested on any system
    // and the real environment is not read. A variable missing from the case comes back as
    // nullopt, which is unset rather than empty.
    const std::string folder = StateFolder(
        [&](const char* name) -> std::optional<std::string> {
          const auto found = c.variables.find(name);
          if (found == c.variables.end()) return std::nullopt;
          return found->second;
        },
        c.windows);
    EXPECT_EQ(folder, c.folder) << c.folder;
  }
}

TEST(StateFile, EachPortHasAFileOfItsOwnInTheFolder) {
  const struct {
    const char* device;
    const char* path;
  } cases[] = {
      {"/dev/ttyUSB0", "/var/lib/ft757cat/ttyUSB0.state"},
      {"/dev/ttyS0", "/var/lib/ft757cat/ttyS0.state"},
      {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/var/lib/ft757cat/serial_by-id_usb-FTDI_FT232R-if00-port0.state"},
      // Windows keeps COM3 for the port, whatever follows it.
      {"COM3", "/var/lib/ft757cat/_COM3.state"},
      {"com1", "/var/lib/ft757cat/_com1.state"},
      {"\\\\.\\COM10", "/var/lib/ft757cat/COM10.state"},
      {"\\\\.\\COM9", "/var/lib/ft757cat/_COM9.state"},
      {"/dev/nul", "/var/lib/ft757cat/_nul.state"},
      {"/home/dl1abc/ttyV0", "/var/lib/ft757cat/_home_dl1abc_ttyV0.state"},
      // Never outside the folder, never hidden.
      {"/dev/../etc/passwd", "/var/lib/ft757cat/_.._etc_passwd.state"},
      {"..", "/var/lib/ft757cat/_...state"},
      {"/dev/", "/var/lib/ft757cat/_.state"},
      {"/dev/tty\nUSB0 x", "/var/lib/ft757cat/tty_USB0_x.state"},
  };
  for (const auto& c : cases) EXPECT_EQ(StateFileOf("/var/lib/ft757cat", c.device), c.path) << c.device;
  // A folder given with its slash at the end must not lead to a doubled separator.
  EXPECT_EQ(StateFileOf("/var/lib/ft757cat/", "/dev/ttyUSB0"), "/var/lib/ft757cat/ttyUSB0.state");
}

using testing::MemoryKeptFiles;

constexpr const char* kPath = "/var/lib/ft757cat/ttyUSB0.state";

// Only the first VFO is filled and the rest keeps its defaults, so two of these records differ in
// nothing but the frequency.
protocol::SentState OnA(std::int64_t hz) {
  protocol::SentState state;
  state.vfos[0] = {hz, protocol::modes::kUsb, ""};
  return state;
}

// Save returns true both when it writes and when it finds nothing new to write, so the tests count
// the entries of files.written to tell the two apart.
TEST(KeptRecord, LoadsWhatItSavedAndWritesOnlyWhatChanged) {
  MemoryKeptFiles files;
  KeptRecord record(files, kPath);
  EXPECT_EQ(record.Load(), protocol::SentState{}) << "no file: nothing known";
  std::string error;
  EXPECT_TRUE(record.Save(OnA(14074000), error));
  EXPECT_TRUE(record.Save(OnA(14074000), error));
  EXPECT_EQ(files.written.size(), 1u) << "the same record is not written again";
  // A new KeptRecord on the same files has no memory of the first one, so this reads what really
  // reached the store.
  EXPECT_EQ(KeptRecord(files, kPath).Load(), OnA(14074000));
  // A record loaded is not written back unchanged.
  KeptRecord again(files, kPath);
  // This object has saved nothing itself. The write skipped below can only come from Load having
  // remembered what it read.
  const protocol::SentState loaded = again.Load();
  EXPECT_TRUE(again.Save(loaded, error));
  EXPECT_EQ(files.written.size(), 1u);
  // The reason of a failure, the file as it was.
  files.failing = true;
  // The frequency has to be a new one: an unchanged record would be skipped and report success
  // without touching the failing store.
  EXPECT_FALSE(again.Save(OnA(7074000), error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_EQ(KeptRecord(files, kPath).Load(), OnA(14074000));
}

TEST(KeptRecord, ADamagedOrForeignFileIsNoRecord) {
  MemoryKeptFiles files;
  const std::string good = protocol::SentStateText(OnA(14074000));
  // In turn an empty file, one cut off after 20 characters, one of the right length but all zero
  // bytes, an overlong one, and a file of some other kind. Load answers each with the default
  // record, the same as for no file.
  for (const std::string& text : {std::string(), good.substr(0, 20), std::string(good.size(), '\0'),
                                  std::string(5000, 'A'), std::string("[Desktop Entry]\n")}) {
    files.files[kPath] = text;
    EXPECT_EQ(KeptRecord(files, kPath).Load(), protocol::SentState{}) << text.substr(0, 30);
  }
}

// Turns of the io_context for about `time`.
void RunFor(asio::io_context& io, std::chrono::milliseconds time) {
  // An io_context that ran out of work stays stopped, and a further run_for would return at once.
  // The restart is what lets this be called several times on one context.
  io.restart();
  io.run_for(time);
}

TEST(RecordKeeping, WritesAfterTheTurnThenAtMostOnceAGapTheLastAlways) {
  asio::io_context io;
  MemoryKeptFiles files;
  KeptRecord file(files, kPath);
  protocol::SentState record;
  std::vector<std::string> said;
  // Changed takes no argument, so the keeping reads this very variable when it writes. Each change
  // below is therefore assigned first and announced afterwards.
  RecordKeeping keeping(io, file, record, [&](const std::string& line) { said.push_back(line); }, 200ms);
  record = OnA(7074000);
  keeping.Changed();
  EXPECT_TRUE(files.written.empty()) << "not inside the turn that changed it";
  RunFor(io, 20ms);
  ASSERT_EQ(files.written.size(), 1u);
  // A burst within the gap: one more write, of the last.
  for (std::int64_t hz : {7075000, 7076000, 7077000}) {
    record = OnA(hz);
    keeping.Changed();
    RunFor(io, 10ms);
  }
  // The three changes took about 30 ms of the 200 ms gap, so the first write is still the only
  // one.
  EXPECT_EQ(files.written.size(), 1u);
  // Long enough to outlast the gap. The one write that follows holds 7077000; 7075000 and 7076000
  // are never written.
  RunFor(io, 300ms);
  ASSERT_EQ(files.written.size(), 2u);
  EXPECT_EQ(protocol::ReadSentStateText(files.written.back()), OnA(7077000));
  // The end writes what the gap still holds back.
  record = OnA(7078000);
  keeping.Changed();
  RunFor(io, 20ms);
  record = OnA(7079000);
  keeping.Changed();
  // No turn of the io_context runs between the last change and this call, so Finish has to write
  // by itself, without waiting for a timer.
  keeping.Finish();
  EXPECT_EQ(protocol::ReadSentStateText(files.written.back()), OnA(7079000));
  EXPECT_TRUE(said.empty());
}

TEST(RecordKeeping, AFileThatCannotBeWrittenIsSaidOnceUntilItCanAgain) {
  asio::io_context io;
  MemoryKeptFiles files;
  files.failing = true;
  KeptRecord file(files, kPath);
  protocol::SentState record;
  std::vector<std::string> said;
  // With a gap of 0 every change gets its own attempt to write, so the two failures in the loop
  // are separate ones and still give a single message.
  RecordKeeping keeping(io, file, record, [&](const std::string& line) { said.push_back(line); }, 0ms);
  for (std::int64_t hz : {7074000, 7075000}) {
    record = OnA(hz);
    keeping.Changed();
    RunFor(io, 20ms);
  }
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], std::string("what was sent could not be kept in ") + kPath + ": No space left on device");
  // The successful write in between arms the message again, so the failure after it is the second
  // one told.
  files.failing = false;
  record = OnA(7076000);
  keeping.Changed();
  RunFor(io, 20ms);
  files.failing = true;
  record = OnA(7077000);
  keeping.Changed();
  RunFor(io, 20ms);
  EXPECT_EQ(said.size(), 2u);
  // Nothing changed: nothing written at the end.
  files.failing = false;
  const std::size_t before = files.written.size();
  // This keeping was never told of a change, so Finish has nothing to write, although the record
  // still holds the 7077000 whose write failed. With nothing to report, it needs no function for
  // messages.
  RecordKeeping idle(io, file, record, nullptr);
  idle.Finish();
  EXPECT_EQ(files.written.size(), before);
}

}  // namespace
}  // namespace ft757::run
