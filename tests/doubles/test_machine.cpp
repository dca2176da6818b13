/*
 * Feeds scripted keys to the program and records what it sends to the serial line and the log,
 * with failures and full outputs set by the test. The page helpers only read cells, as text,
 * attributes or a whole copy.
 */
#include "doubles/test_machine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ft757::testing {

void ScriptedKeyboard::Type(std::string_view text) {
  for (unsigned char ch : text) keys_.push_back(platform::CharKey(ch));
}

platform::Key ScriptedKeyboard::ReadKey() {
  if (keys_.empty()) throw ScriptExhausted();
  platform::Key key = keys_.front();
  keys_.pop_front();
  // Counts only keys handed out; a read that throws is not counted.
  ++reads_;
  return key;
}

platform::SerialWriteResult CapturingSerialLine::Write(std::span<const std::uint8_t> data) {
  if (failWith != 0) {
    // With sentBeforeFailing 2, a six-byte block leaves two bytes captured and reports 2 sent.
    // failWith stays set, so later writes fail too.
    const std::size_t sent = std::min(sentBeforeFailing, data.size());
    bytes.insert(bytes.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(sent));
    return {failWith, std::strerror(failWith), sent};
  }
  bytes.insert(bytes.end(), data.begin(), data.end());
  return {0, {}, data.size()};
}

std::string RowText(const platform::TextPage& page, int row, int firstCol, int lastCol) {
  std::string text;
  for (int col = firstCol; col <= lastCol; ++col)
    text.push_back(static_cast<char>(platform::CellChar(page.At(row, col))));
  return text;
}

std::uint8_t AttrAt(const platform::TextPage& page, int row, int col) { return platform::CellAttr(page.At(row, col)); }
std::uint8_t CharAt(const platform::TextPage& page, int row, int col) { return platform::CellChar(page.At(row, col)); }

std::vector<platform::Cell> Snapshot(const platform::TextPage& page) {
  std::vector<platform::Cell> cells;
  for (int i = 0; i < page.CellCount(); ++i) cells.push_back(page.Read(i));
  return cells;
}

std::size_t TestLogOutput::Write(std::string_view bytes) {
  // With room 3, five bytes give 3 taken and room 0; the next write takes 0.
  const std::size_t taken = std::min(room, bytes.size());
  written.append(bytes.substr(0, taken));
  room -= taken;
  return taken;
}

void TestLogOutput::Open(std::size_t bytes) {
  room = bytes;
  std::function<void()> waiting;
  // Empties ready before the call, so the callback can register a new wait that is not lost.
  std::swap(waiting, ready);
  if (waiting) waiting();
}

}  // namespace ft757::testing
