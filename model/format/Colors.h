#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// A colour as the program stores it: 0x00BBGGRR, red in the low byte, so the
// web colour "#FF8000" is stored as 0x000080FF.
//
// Two values are not colours: kColorNone (-1, "none": nothing is drawn, the
// background shows) and kColorDefault (0xFF000000, "default": the element
// takes the foreground colour it inherits). Styles and view elements write
// colour attributes as these texts.
using ColorRef = quint32;

constexpr ColorRef kColorNone = 0xFFFFFFFFu;    // -1
constexpr ColorRef kColorDefault = 0xFF000000u;
// What a dialog that edits several objects at once shows for a colour that
// differs between them; never a stored colour, and never written back.
constexpr ColorRef kColorMixed = 0xFFFEFEFEu;

constexpr ColorRef MakeRgb(int red, int green, int blue)
{
    return static_cast<ColorRef>(red & 0xFF) | static_cast<ColorRef>(green & 0xFF) << 8 |
           static_cast<ColorRef>(blue & 0xFF) << 16;
}
constexpr int RedOf(ColorRef color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(ColorRef color) { return static_cast<int>(color >> 8 & 0xFF); }
constexpr int BlueOf(ColorRef color) { return static_cast<int>(color >> 16 & 0xFF); }

// One entry of the colour-name table: a lower-case web colour name and its
// colour.
struct NamedColor {
    const char* name;
    ColorRef color;
};

// The 140 web colour names, "aliceblue" to "yellowgreen", in alphabetical
// order. Where two names share a colour ("aqua" and "cyan") the first wins
// when a colour is named. #6495ED is "cornflower" and "darkseagreen" is
// #8FBC8B, as the program's files have always written them.
std::span<const NamedColor> ColorNameTable();

// "none", "default", the first table name of the colour, or its HTML form.
QString ColorToText(ColorRef color);
// "#RRGGBB" in upper-case hexadecimal; the top byte is not shown.
QString ColorToHtml(ColorRef color);
// Reads "#" and six hexadecimal digits (any case), "none", "default" or a
// table name (any case). On any other text returns false and leaves color
// as it was: "#FFF" and "#GG0000" fail, "Magenta" and "cyan" are read.
bool ParseColorText(const QString& text, ColorRef& color);
inline bool ColorFromText(const QString& text, ColorRef& color)
{
    return ParseColorText(text, color);
}
// The colour's entry of a Rich Text colour table, "\red255\green0\blue0";
// "none" as white, and nothing for the default colour (the reader's own).
QString ColorToRtf(ColorRef color);
// The value of one hexadecimal digit of either case; -1 for any other
// character.
int HexDigitValue(QChar c);
