#pragma once
// Code page 437, the PC's character set: every byte of a text cell has a
// glyph. The renderer shows bytes through these tables, and typed characters
// come back through the reverse map.

#include <cstdint>
#include <string>
#include <string_view>

namespace ft757::platform {

// The glyph of the byte as UTF-8. Byte 0 and byte 0xFF show as blanks.
std::string_view Cp437Glyph(std::uint8_t byte);

// The Unicode code point of the byte's glyph.
char32_t Cp437CodePoint(std::uint8_t byte);

// The byte for a typed character, or -1 when the code page has no such
// printable character. Control glyphs (0x00-0x1F, 0x7F) are never produced,
// so typing ► or ⌂ cannot smuggle a control character into the program.
int Cp437FromCodePoint(char32_t codePoint);

// Text from outside (a device name, the system's words in UTF-8) as code page
// 437 bytes: what the code page cannot show becomes '?', and so does every
// control character.
std::string Cp437Legible(std::string_view utf8);

// One legible ASCII character for terminals without UTF-8: boxes become
// + - = |, German letters lose their dots (ä -> a), ß becomes s.
char Cp437Ascii(std::uint8_t byte);

// The line-drawing set letter (the VT100 alternate character set) that draws
// the byte, for terminals that have that set but no UTF-8; 0 when none does.
// Double lines fall back to single ones.
char Cp437LineDrawing(std::uint8_t byte);

}  // namespace ft757::platform
