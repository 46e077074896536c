#pragma once

#include <QStringView>

#include <span>

class CXmlReader;
class CXmlWriter;

// The attribute encodings of the style objects, built once: a style lists
// its attributes in a table of {name, kind, value index, words}, and these
// functions write, read and compare the whole table. Every value is an int;
// colours keep their bits (-1 "none", 0xFF000000 "default").
//
// Encodings: an enumeration is the word at the value's index (case counts;
// an index outside the words writes nothing); a length is twips written in
// points ("7.2pt"); a size is a length or, when negative, a percentage (-50
// is "50%"); a colour is "none", "default", one of the 140 web colour names
// or "#RRGGBB"; yes/no is "yes" or "no"; a field is its catalogue name
// ("Duration"). A text that does not read leaves the value as it was.
enum class StyleValue { Enum, Length, Size, Color, YesNo, Integer, Field };

struct StyleAttribute
{
    QStringView name;
    StyleValue kind;
    int index;                               // of the value in the style's value array
    std::span<const QStringView> words = {}; // an enumeration's words
};

// The words of the line styles (LTLS) of border edges, borders, lines and
// cell edges, in their order.
inline constexpr QStringView kLineStyleWords[] = {u"solid",   u"dash",       u"dot",
                                                  u"dashdot", u"dashdotdot", u"null"};
// The directions a chart grows in, of tree and network views alike.
inline constexpr QStringView kChartOrientWords[] = {u"topbottom", u"bottomtop", u"leftright", u"rightleft"};

bool WriteStyleValue(CXmlWriter& writer, const StyleAttribute& attribute, int value);
// False, value unchanged, when the attribute is absent or does not read.
bool ReadStyleValue(const CXmlReader& reader, const StyleAttribute& attribute, int& value);

// Writes each attribute, in table order, whose value differs from base's;
// every one when base is empty.
void WriteStyleValues(CXmlWriter& writer, std::span<const StyleAttribute> table, std::span<const int> values,
                      std::span<const int> base = {});
// True when some attribute of the table differs from base (always without base).
bool HasChangedValue(std::span<const StyleAttribute> table, std::span<const int> values,
                     std::span<const int> base);
void ReadStyleValues(const CXmlReader& reader, std::span<const StyleAttribute> table, std::span<int> values);

// A field by its name in the field catalogue; reading an unknown name
// leaves the field unchanged.
bool WriteFieldAttribute(CXmlWriter& writer, QStringView name, int field);
bool ReadFieldAttribute(const CXmlReader& reader, QStringView name, int& field);
