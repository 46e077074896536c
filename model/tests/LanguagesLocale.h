#pragma once

#include "platform/LocaleInfo.h"

#include <optional>
#include <utility>
#include <vector>

// A user's locale that answers for other languages too, as the machine's
// does: each table answers for its own language, and the first one is the
// user's. A German user's program still knows the English day names.
class CLanguagesLocaleInfo : public CLocaleInfo
{
public:
    explicit CLanguagesLocaleInfo(std::vector<CFixedLocaleInfo> tables) : m_tables(std::move(tables)) {}

    LCID UserDefaultLocale() const override { return m_tables.front().UserDefaultLocale(); }
    std::optional<QString> Value(LCID locale, LocaleItem item) const override
    {
        if (locale == 0)
            return m_tables.front().Value(0, item);
        for (const CFixedLocaleInfo& table : m_tables)
            if (std::optional<QString> value = table.Value(locale, item))
                return value;
        return std::nullopt;
    }

private:
    std::vector<CFixedLocaleInfo> m_tables;
};

// The two users the exchange tests read and write files for.
inline CLanguagesLocaleInfo EnglishUser()
{
    return CLanguagesLocaleInfo({CFixedLocaleInfo::UsEnglish(), CFixedLocaleInfo::German()});
}
inline CLanguagesLocaleInfo GermanUser()
{
    return CLanguagesLocaleInfo({CFixedLocaleInfo::German(), CFixedLocaleInfo::UsEnglish()});
}
