#include "cat/send_cat_command.h"

#include <string>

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

}  // namespace

SerialWriteResult SendCatCommand(Station& station, std::string_view frequencyText, std::string_view modeText,
                                 std::string_view vfoText, const CatCommand& command) {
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

  const auto bytes = CommandBytes(command);
  return station.machine.serial.Write(bytes);
}

}  // namespace ft757
