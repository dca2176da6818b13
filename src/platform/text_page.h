#pragma once
// The emulated text page of the old PC: 25 rows of C cells, each a 16-bit word
// with the code page 437 character in the low byte and the attribute in the high
// byte, plus the two bytes of the BIOS data area that the system reads (the video
// mode and the column count). The system writes here; the renderer shows it.

#include <cstdint>
#include <vector>

namespace ft757::platform {

using Cell = std::uint16_t;

inline constexpr int kScreenRows = 25;
inline constexpr std::uint8_t kColourTextMode = 3;
inline constexpr std::uint8_t kMonochromeTextMode = 7;

constexpr Cell MakeCell(std::uint8_t character, std::uint8_t attr) {
  return static_cast<Cell>(character | (attr << 8));
}
constexpr std::uint8_t CellChar(Cell cell) { return static_cast<std::uint8_t>(cell & 0xFF); }
constexpr std::uint8_t CellAttr(Cell cell) { return static_cast<std::uint8_t>(cell >> 8); }

// The span of columns (0-based, inclusive) of one row written since the
// renderer last took the damage; first > last means the row is clean.
struct RowDamage {
  int first = 1;
  int last = 0;
  bool Dirty() const { return first <= last; }
};

class TextPage {
 public:
  explicit TextPage(std::uint8_t columns = 80, std::uint8_t videoMode = kColourTextMode);

  std::uint8_t VideoModeByte() const { return videoMode_; }
  void SetVideoModeByte(std::uint8_t mode) { videoMode_ = mode; }
  std::uint8_t ColumnCountByte() const { return columns_; }
  int CellCount() const { return static_cast<int>(cells_.size()); }

  // Cell index of (row, column), both counted from 1; the cell after the last
  // of a row is the first of the next.
  int IndexOf(int row, int col) const { return (row - 1) * columns_ + (col - 1); }

  // Reads outside the page give a blank in 0x07; writes outside it are dropped.
  Cell Read(int index) const;
  void Write(int index, Cell cell);
  Cell At(int row, int col) const { return Read(IndexOf(row, col)); }

  // There is no display adapter to wait for: the page is only ever shown
  // between writes, so the wait returns at once.
  void WaitRetrace() const {}

  // For the renderer: which spans changed since the last call; clears them.
  std::vector<RowDamage> TakeDamage();
  // Marks the whole page changed (after a resize or a resume).
  void DamageAll();

 private:
  std::uint8_t columns_;
  std::uint8_t videoMode_;
  std::vector<Cell> cells_;
  std::vector<RowDamage> damage_;
};

}  // namespace ft757::platform
