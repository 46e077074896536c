#pragma once

#include "model/format/EnumWords.h"

#include <array>

// The word table of the value lists: rows of the words of one list in one
// language and style, by value. German list 1 ("Priority") style 0 is
// "Niedrigste" ... "Nicht abgleichen"; the shared row of list 1 style 1 is
// "100" ... "1000" for every language.

struct EnumWordRow
{
    int language;                      // primary language id; 0 for every language
    int list;                          // value-list number
    int style;                         // EnumStyle
    std::array<const char*, 10> words; // UTF-8, by value; empty or null where a Further row has none
};

// The rows (fixed data).
const EnumWordRow* EnumWordRows(int& count);
