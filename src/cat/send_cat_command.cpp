#include "cat/send_cat_command.h"

#include <string>
#include <vector>

#include "cat/port_fault.h"

namespace ft757 {
namespace {

// The status line on row 23: three fields at fixed columns.
constexpr int kStatusRow = 23;
constexpr int kFrequencyCol = 5;
constexpr int kModeCol = 25;
constexpr int kVfoCol = 45;
// The longest frequency text (" 29.999"); a shorter one is padded to this so
// that no digit of a longer one stays behind it.
constexpr std::size_t kFrequencyTextWidth = 7;

// What a command that did not go out must put back: the status line tells
// only what the radio was sent.
struct StatusBefore {
  std::vector<Cell> cells;  // row 23
  std::string lastFrequencyText;
  int cursorRow = 0;
  int cursorCol = 0;
};

StatusBefore SaveStatus(const Station& station) {
  const TextPage& page = station.video.page;
  StatusBefore before{{}, station.lastFrequencyText, station.video.console.CursorRow(),
                      station.video.console.CursorCol()};
  for (int col = 1; col <= page.ColumnCountByte(); ++col) before.cells.push_back(page.At(kStatusRow, col));
  return before;
}

void RestoreStatus(Station& station, const StatusBefore& before) {
  TextPage& page = station.video.page;
  page.WaitRetrace();
  for (std::size_t i = 0; i < before.cells.size(); ++i) {
    page.Write(page.IndexOf(kStatusRow, static_cast<int>(i) + 1), before.cells[i]);
  }
  station.lastFrequencyText = before.lastFrequencyText;
  station.video.console.SetCursor(before.cursorRow, before.cursorCol);
}

}  // namespace

SerialWriteResult SendBlock(SerialLine& serial, const CatCommand& command) {
  const auto bytes = CommandBytes(command);
  return serial.Write(bytes);
}

SerialWriteResult SendCatCommand(Station& station, std::string_view frequencyText, std::string_view modeText,
                                 std::string_view vfoText, const CatCommand& command) {
  const SerialWriteResult result = SendWithStatusLine(station, frequencyText, modeText, vfoText, command);
  if (!result.Ok()) ShowPortFault(station, result);
  return result;
}

SerialWriteResult SendWithStatusLine(Station& station, std::string_view frequencyText, std::string_view modeText,
                                     std::string_view vfoText, const CatCommand& command) {
  const StatusBefore before = SaveStatus(station);
  // A copy first: the caller may hand over lastFrequencyText itself.
  std::string shown(frequencyText.empty() ? std::string_view(station.lastFrequencyText) : frequencyText);
  station.lastFrequencyText = shown;
  if (!shown.empty() && shown.size() < kFrequencyTextWidth) shown.resize(kFrequencyTextWidth, ' ');

  Console& console = station.machine.console;
  console.SetCursor(kStatusRow, kFrequencyCol);
  console.Write(" QRG: ");
  console.Write(shown);
  console.SetCursor(kStatusRow, kModeCol);
  console.Write(" Mode: ");
  console.Write(modeText);
  console.SetCursor(kStatusRow, kVfoCol);
  console.Write(vfoText);

  const SerialWriteResult result = SendBlock(station.machine.serial, command);
  if (!result.Ok()) RestoreStatus(station, before);
  return result;
}

}  // namespace ft757
