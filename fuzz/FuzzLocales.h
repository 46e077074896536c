#pragma once

#include "platform/LocaleInfo.h"

#include <array>

// The fixed locales every parser is fuzzed under: their separators, names
// and designators shape what the parsers accept.
inline std::array<CFixedLocaleInfo, 4>& FuzzLocales()
{
    static std::array<CFixedLocaleInfo, 4> locales = {CFixedLocaleInfo::UsEnglish(), CFixedLocaleInfo::German(),
                                                      CFixedLocaleInfo::French(),
                                                      CFixedLocaleInfo::BritishEnglish()};
    return locales;
}
