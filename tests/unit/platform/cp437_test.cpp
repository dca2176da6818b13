/*
 * Checks the code page 437 tables in two ways: hand-picked samples give exact answers, and sweeps
 * over the 256 byte values check rules that the whole table must keep. The sweeps use DecodeOne to
 * read each glyph's UTF-8 here, so the glyph text and Cp437CodePoint are compared with each other.
 * The way back from a code point to a byte is then tested with the code points of the same table.
 * Hex only labels the failures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace ft757::platform {
namespace {

// Decodes a string that must be exactly one well-formed UTF-8 sequence;
// -1 when it is not.
long DecodeOne(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = 0;
  long value = 0;
  // The high bits of the lead byte give the length, its low bits the start of the value. ☺ is E2
  // 98 BA: 0xE2 leaves 2, then 0x98 makes it 0x98, then 0xBA makes it 0x263A.
  if (lead < 0x80) {
    length = 1, value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07;
  } else {
    return -1;
  }
  // Refuses a cut sequence as well as a second character behind the first, and keeps the loop's
  // index inside the text.
  if (static_cast<int>(text.size()) != length) return -1;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return -1;
    value = (value << 6) | (next & 0x3F);
  }
  // The smallest value that needs each length, indexed by the length. C0 80 decodes to 0, which is
  // below 0x80, so the overlong form is refused.
  static constexpr long kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  return value < kShortest[length] ? -1 : value;
}

// Takes 0 to 255 only, as the high digit is looked up without a mask.
std::string Hex(int byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

TEST(Cp437, ShowsTheCodePageGlyphs) {
  struct Case {
    int byte;
    std::string_view glyph;
    char ascii;
  };
  const Case cases[] = {
      {0x00, " ", ' '},  {0x01, "☺", 'o'},  {0x10, "►", '>'}, {0x11, "◄", '<'}, {0x18, "↑", '^'},
      {0x1F, "▼", 'v'},  {0x20, " ", ' '},  {0x41, "A", 'A'}, {0x7E, "~", '~'}, {0x7F, "⌂", '^'},
      {0x81, "ü", 'u'},  {0x84, "ä", 'a'},  {0x8E, "Ä", 'A'}, {0x94, "ö", 'o'}, {0x99, "Ö", 'O'},
      {0x9A, "Ü", 'U'},  {0xE1, "ß", 's'},  {0xB0, "░", '#'}, {0xB3, "│", '|'}, {0xBA, "║", '|'},
      {0xC4, "─", '-'},  {0xCD, "═", '='},  {0xC9, "╔", '+'}, {0xBB, "╗", '+'}, {0xCC, "╠", '+'},
      {0xB9, "╣", '+'},  {0xDA, "┌", '+'},  {0xDB, "█", '#'}, {0xE0, "α", 'a'}, {0xF8, "°", 'o'},
      {0xFE, "■", '#'},  {0xFF, "\u00A0", ' '},
  };
  for (const Case& c : cases) {
    const auto byte = static_cast<std::uint8_t>(c.byte);
    EXPECT_EQ(Cp437Glyph(byte), c.glyph) << Hex(c.byte);
    EXPECT_EQ(Cp437Ascii(byte), c.ascii) << Hex(c.byte);
  }
}

TEST(Cp437, EveryByteHasItsOwnWellFormedGlyph) {
  // Holds views, not copies, so the glyph texts have to outlive the loop.
  std::set<std::string_view> seen;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    const long codePoint = DecodeOne(Cp437Glyph(b));
    // The -1 of DecodeOne is below 0x20 too, so this one check catches malformed text and control
    // characters alike.
    ASSERT_GE(codePoint, 0x20) << Hex(byte) << ": not one printable UTF-8 character";
    EXPECT_EQ(static_cast<long>(Cp437CodePoint(b)), codePoint) << Hex(byte);
    // Only byte 0 shares its blank with the space; a shifted row of the
    // table would show up here as a repeat.
    if (byte != 0x20) {
      EXPECT_TRUE(seen.insert(Cp437Glyph(b)).second) << Hex(byte) << " repeats a glyph";
    }
    const char ascii = Cp437Ascii(b);
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << Hex(byte);
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(ascii, byte) << Hex(byte);
    }
  }
}

TEST(Cp437, TypedCharactersMapBackToTheirPrintableByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const int back = Cp437FromCodePoint(Cp437CodePoint(static_cast<std::uint8_t>(byte)));
    const bool control = byte < 0x20 || byte == 0x7F;
    if (control) {
      // The space glyph of byte 0 is the space; every other control glyph
      // stays out, so typing ► cannot produce a control character.
      EXPECT_EQ(back, byte == 0 ? 0x20 : -1) << Hex(byte);
    } else {
      EXPECT_EQ(back, byte) << Hex(byte);
    }
  }
  // Code point 0 gives -1, not byte 0, and ẞ is not folded into the ß at 0xE1.
  const std::pair<char32_t, int> others[] = {{U'€', -1}, {U'ł', -1}, {U'ẞ', -1}, {0x1F600, -1}, {0, -1}};
  for (auto [codePoint, byte] : others) EXPECT_EQ(Cp437FromCodePoint(codePoint), byte) << static_cast<long>(codePoint);
}

TEST(Cp437, BoxCharactersHaveLineDrawingStandIns) {
  const std::pair<int, char> cases[] = {
      {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'}, {0xB3, 'x'}, {0xC4, 'q'}, {0xC5, 'n'},
      {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xBA, 'x'}, {0xCD, 'q'}, {0xCC, 't'},
      {0xB9, 'u'}, {0xCB, 'w'}, {0xCA, 'v'}, {0xCE, 'n'}, {0xB1, 'a'}, {0xDB, '0'}, {0x41, 0},
      {0x84, 0},   {0x00, 0},
  };
  for (auto [byte, letter] : cases) EXPECT_EQ(Cp437LineDrawing(static_cast<std::uint8_t>(byte)), letter) << Hex(byte);
  // The box characters are one unbroken run, so this also covers the mixed single and double
  // junctions that the cases leave out.
  for (int byte = 0xB3; byte <= 0xDA; ++byte) {
    EXPECT_NE(Cp437LineDrawing(static_cast<std::uint8_t>(byte)), 0) << Hex(byte);
  }
}

TEST(Cp437Legible, ShowsWhatTheCodePageHasAndMarksTheRest) {
  const struct {
    std::string utf8;
    std::string shown;
  } cases[] = {
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/fk\xC3\xBC" "nf", "/dev/fk\x81nf"},
      {"\xC3\x84\xC3\xB6\xC3\x9F", "\x8E\x94\xE1"},
      {"tab\there\x1B[2J", "tab?here?[2J"},
      {"euro \xE2\x82\xAC", "euro ?"},
      {"cut \xC3", "cut ?"},
      {"bad \xFF\xC3(", "bad ?" "?("},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437Legible(c.utf8), c.shown) << c.utf8;
}

}  // namespace
}  // namespace ft757::platform
