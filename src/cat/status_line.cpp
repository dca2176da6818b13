/*
 * Writes the status row, and saves and puts back what such a write changes. SaveStatus has to run
 * before WriteStatusLine, because the write replaces both the row's cells and the station's last
 * frequency text; RestoreStatus then undoes it from that copy. Saving and restoring work on the
 * cells of the text page, while writing goes through the console at its cursor.
 */
#include "cat/status_line.h"

#include <cstdint>

#include "cat/station.h"

namespace ft757::cat {
namespace {

constexpr int kStatusRow = 23;
constexpr int kFrequencyCol = 5;
constexpr int kModeCol = 25;
constexpr int kVfoCol = 45;
// The longest frequency text (" 29.999"); a shorter one is padded to this so
// that no digit of a longer one stays behind it.
constexpr std::size_t kFrequencyTextWidth = 7;

// Console::SetTextColour's two halves of an attribute byte.
void SetTextAttr(platform::Console& console, int attr) {
  // The foreground is the low four bits plus 16 when the top bit is set, the background the three
  // bits between: 0x9E gives 14 + 16 = 30 on 1.
  console.SetTextColour((attr & 0x0F) | ((attr & 0x80) != 0 ? 16 : 0), (attr >> 4) & 0x07);
}

}  // namespace

StatusBefore SaveStatus(const Station& station) {
  const platform::TextPage& page = station.video.page;
  StatusBefore before{{}, station.lastFrequencyText, station.video.console.CursorRow(),
                      station.video.console.CursorCol()};
  // Columns count from 1, so cell i belongs to column i + 1; RestoreStatus relies on this order.
  for (int col = 1; col <= page.ColumnCountByte(); ++col) before.cells.push_back(page.At(kStatusRow, col));
  return before;
}

void WriteStatusLine(Station& station, const StatusTexts& texts) {
  platform::Console& console = station.machine.console;
  const int row = console.CursorRow();
  const int col = console.CursorCol();
  const std::uint8_t attr = console.TextAttr();
  if (texts.attr >= 0) SetTextAttr(console, texts.attr);
  // A copy first: the caller may hand over lastFrequencyText itself.
  std::string shown(texts.frequency.empty() ? station.lastFrequencyText : texts.frequency);
  station.lastFrequencyText = shown;
  // A text of six characters gets one blank; an empty one stays empty, so that only the label is
  // written and the rest of the field is left alone.
  if (!shown.empty() && shown.size() < kFrequencyTextWidth) shown.resize(kFrequencyTextWidth, ' ');

  console.SetCursor(kStatusRow, kFrequencyCol);
  console.Write(" QRG: ");
  console.Write(shown);
  console.SetCursor(kStatusRow, kModeCol);
  console.Write(" Mode: ");
  console.Write(texts.mode);
  console.SetCursor(kStatusRow, kVfoCol);
  console.Write(texts.vfo);
  if (texts.attr >= 0) {
    SetTextAttr(console, attr);
    console.SetCursor(row, col);
  }
}

void RestoreStatus(Station& station, const StatusBefore& before) {
  platform::TextPage& page = station.video.page;
  page.WaitRetrace();
  for (std::size_t i = 0; i < before.cells.size(); ++i) {
    page.Write(page.IndexOf(kStatusRow, static_cast<int>(i) + 1), before.cells[i]);
  }
  station.lastFrequencyText = before.lastFrequencyText;
  station.video.console.SetCursor(before.cursorRow, before.cursorCol);
}

}  // namespace ft757::cat
