#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The words of the enumerated fields' value lists, by language and style.
// Value 4 of list 1 ("Priority") is "Medium" in style 0 and "500" in style 1,
// "Mittel" in German; value 0 of list 0 ("Constraint Type") is "As Soon As
// Possible" in style 0 and "ASAP" in style 1.
//
// Lists 0 to 3 have their own words in fifteen languages (primary language
// ids); a language without words of its own uses the English ones. Lists 4,
// 5, 7 and 8 have one set of words for every language; lists 6 and 9 are
// filled from elsewhere and have no words here.

// Styles of a value's words; Further marks accepted spellings that are read but never
// written. The third style (Chinese, Japanese and Korean constraint types) is
// read as a further spelling too.
namespace EnumStyle {
constexpr int Plain = 0, Short = 1, Third = 2, Further = 9;
}

// Value-list numbers (the slots of the list fields).
namespace EnumList {
constexpr int ConstraintType = 0, Priority = 1, TaskType = 2, FixedCostAccrual = 3, WorkContour = 4,
              CostRateTable = 5, Chart = 6, LegendBorders = 7, LegendFields = 8, Calendar = 9;
}

// Number of values of a list (8, 10, 3, 3, 9, 5, 0, 4, 2 for lists 0 to 8); 0
// for any other list.
int EnumValueCount(int list);

// The word of a value in a language and style. A style the list lacks gives
// the plain (style 0) word; a value outside the list, or a list without
// words, gives the empty text.
QString EnumWord(int language, int list, int value, int style);

// The value whose word in the language equals the text in any case, trying
// the list's styles and further spellings in its reading order; false when
// none does (value unchanged).
bool ParseEnumWord(int language, int list, const QString& text, int& value);

// The languages in the order in which a text is tried against them.
const std::array<int, 15>& EnumLanguageSearchOrder();

// Appends the names of the styles a format dialog offers for a list.
void AppendEnumStyleNames(int list, QStringList& names);
