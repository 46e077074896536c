#pragma once

#include <array>

// The word table of the value lists: rows of the words of one list in one
// language and style, by value. German list 1 ("Priority") style 0 is
// "Niedrigste" ... "Nicht abgleichen"; the shared row of list 1 style 1 is
// "100" ... "1000" for every language.

// Styles of a row; Further marks accepted spellings that are read but never
// written. The third style (Chinese, Japanese and Korean constraint types) is
// read as a further spelling too.
namespace EnumStyle {
constexpr int Plain = 0, Short = 1, Third = 2, Further = 9;
}

struct EnumWordRow
{
    int language;                      // primary language id; 0 for every language
    int list;                          // value-list number
    int style;                         // EnumStyle
    std::array<const char*, 10> words; // UTF-8, by value; empty or null where a Further row has none
};

// The rows (fixed data).
const EnumWordRow* EnumWordRows(int& count);
