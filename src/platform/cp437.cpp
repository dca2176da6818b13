#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/utf8.h"

namespace ft757::platform {
namespace {

// The glyph of every byte, sixteen to a line.
constexpr std::array<std::string_view, 256> kGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",  // 0x00
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",  // 0x10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",  // 0x20
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",  // 0x30
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",  // 0x40
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  // 0x50
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",  // 0x60
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",  // 0x70
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  // 0x80
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  // 0x90
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  // 0xA0
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  // 0xB0
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  // 0xC0
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  // 0xD0
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  // 0xE0
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",  // 0xF0
};

// The same bytes in plain ASCII, sixteen to a line.
constexpr std::string_view kAscii =
    " oo*****#o#mf***"   // 0x00: faces, suits, bullets, gender signs, notes, sun
    "><|!PS-|^v><L-^v"   // 0x10: pointers and arrows
    " !\"#$%&'()*+,-./"  // 0x20
    "0123456789:;<=>?"   // 0x30
    "@ABCDEFGHIJKLMNO"   // 0x40
    "PQRSTUVWXYZ[\\]^_"  // 0x50
    "`abcdefghijklmno"   // 0x60
    "pqrstuvwxyz{|}~^"   // 0x70: ⌂ as a roof
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--//!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0: ═ as =
    "+++++++++++#_||-"   // 0xD0
    "asGpSsutFOOd8fen"   // 0xE0
    "=+><||/~o..vn2# ";  // 0xF0
static_assert(kAscii.size() == 256);

constexpr bool Printable(int byte) { return byte >= 0x20 && byte != 0x7F; }

// Code point -> byte for the printable glyphs, sorted by code point.
constexpr int kPrintableCount = 256 - 0x20 - 1;
constexpr auto kReverse = [] {
  std::array<std::pair<char32_t, std::uint8_t>, kPrintableCount> entries{};
  std::size_t n = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (!Printable(byte)) continue;
    entries[n++] = {NextCodePoint(kGlyphs[static_cast<std::size_t>(byte)]).value, static_cast<std::uint8_t>(byte)};
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}();

// The line-drawing letter of each box character, 0xB3-0xDA; '.' for none.
//                                      B3..........BF C0.........CF D0........DA
constexpr std::string_view kLineDrawing = "xuuukkuxkjjjk" "mvwtqnttmlvwtqnv" "vwwmmllnnjl";
static_assert(kLineDrawing.size() == 0xDA - 0xB3 + 1);

}  // namespace

std::string_view Cp437Glyph(std::uint8_t byte) { return kGlyphs[byte]; }

char32_t Cp437CodePoint(std::uint8_t byte) { return NextCodePoint(kGlyphs[byte]).value; }

int Cp437FromCodePoint(char32_t codePoint) {
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), codePoint,
                                   [](const auto& entry, char32_t cp) { return entry.first < cp; });
  if (it == kReverse.end() || it->first != codePoint) return -1;
  return it->second;
}

std::string Cp437Legible(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const CodePoint next = NextCodePoint(utf8.substr(i));
    const int byte = next.length > 0 ? Cp437FromCodePoint(next.value) : -1;
    text.push_back(byte >= 0 ? static_cast<char>(byte) : '?');
    // A broken sequence costs one byte, so the bytes after it are read afresh.
    i += next.length > 0 ? next.length : 1;
  }
  return text;
}

char Cp437Ascii(std::uint8_t byte) { return kAscii[byte]; }

char Cp437LineDrawing(std::uint8_t byte) {
  switch (byte) {
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // shades as the checker board
    case 0xDB: return '0';  // the full block
    case 0xF8: return 'f';  // degree sign
    case 0xF1: return 'g';  // plus/minus
    case 0xF3: return 'y';  // less or equal
    case 0xF2: return 'z';  // greater or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound sign
    case 0xFA: return '~';  // middle dot
    default: break;
  }
  if (byte >= 0xB3 && byte <= 0xDA) return kLineDrawing[byte - 0xB3];
  return 0;
}

}  // namespace ft757::platform
