#pragma once

#include "platform/DateOrder.h"
#include "platform/InstalledService.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// The national-language settings the program reads (separators, digits,
// currency, date and time conventions, names of days and months, ...).
//
// Every value is read through one replaceable `CLocaleInfo` service, so that
// formats follow the user's locale in the program while tests run against
// fixed tables and never depend on the machine's locale.

// A locale id: primary language id in the low 10 bits (9 English, 7 German,
// 12 French, ...), sub-language in bits 10-15. 0 stands for "the user's
// default locale" where a function takes a use-user-default flag.
using LCID = std::uint32_t;

constexpr int PrimaryLanguageOf(LCID lcid) { return static_cast<int>(lcid & 0x3FF); }
constexpr LCID MakeLcid(int primary, int sub) { return static_cast<LCID>((sub << 10) | primary); }

// Primary language ids the program's word tables know.
namespace Lang {
constexpr int Chinese = 4, Czech = 5, Danish = 6, German = 7, Greek = 8, English = 9, Spanish = 10,
              French = 12, Hebrew = 13, Hungarian = 14, Italian = 16, Japanese = 17, Korean = 18, Dutch = 19,
              Norwegian = 20, Polish = 21, Portuguese = 22, Russian = 25, Swedish = 29, Turkish = 31;
}

// One setting of a locale. Integer settings are answered as decimal text,
// as the system answers them.
enum class LocaleItem {
    MeasurementSystem, // "0" metric, "1" U.S.
    ListSeparator,     // e.g. ","
    PaperSize,         // "1" letter, "9" A4, ...
    DecimalSeparator,
    ThousandSeparator,
    CurrencyDigits, // decimals of money values
    CurrencySymbol,
    PositiveCurrencyOrder, // 0-3
    NegativeCurrencyOrder, // 0-15
    MonetaryDecimalSeparator,
    MonetaryThousandSeparator,
    DateOrder,    // a DateOrder's code
    TimeFormat24, // "1" for a 24-hour clock
    HourLeadingZero,
    DayLeadingZero,
    MonthLeadingZero,
    FourDigitYear,  // short dates show the century
    FirstDayOfWeek, // 0 Monday ... 6 Sunday
    AmDesignator,
    PmDesignator,
    TimeSeparator,
    DateSeparator,
    DayName1, // Monday; DayName1 + i for the others
    DayName7 = DayName1 + 6,
    ShortDayName1,
    ShortDayName7 = ShortDayName1 + 6,
    MonthName1, // January; MonthName1 + i for the others
    MonthName12 = MonthName1 + 11,
    ShortMonthName1,
    ShortMonthName12 = ShortMonthName1 + 11,
};

constexpr LocaleItem operator+(LocaleItem item, int offset)
{
    return static_cast<LocaleItem>(static_cast<int>(item) + offset);
}

class CLocaleInfo
{
public:
    virtual ~CLocaleInfo() = default;

    // The id of the user's default locale.
    virtual LCID UserDefaultLocale() const = 0;
    // The setting of a locale, or nothing when the locale does not answer.
    virtual std::optional<QString> Value(LCID locale, LocaleItem item) const = 0;
};

// The service in force: the machine's locale (QLocale) unless a test or the
// settings installed another. Never null.
CLocaleInfo& LocaleInfo();
// Installs a service (not owned; must outlive its use), or restores the
// machine's locale with nullptr.
[[nodiscard]] CLocaleInfo* SetLocaleInfo(CLocaleInfo* info);

// Whether a date or time pattern writes the field of that letter as a
// number with its leading zero: exactly two letters ("dd", "MM", "HH").
// "MMM" and "dddd" are names and say nothing of the numbers, so the C
// locale's "d MMM yyyy" gives 2/9/2024, not 2/09/2024.
bool PatternHasLeadingZero(const QString& pattern, QChar letter);

// Reads settings from QLocale: the system locale for the user default, else
// the language of the given id.
class CQtLocaleInfo : public CLocaleInfo
{
public:
    LCID UserDefaultLocale() const override;
    std::optional<QString> Value(LCID locale, LocaleItem item) const override;
};

// A fixed table of settings for one locale, for tests and for a locale the
// user chose by name. Items missing from the table do not answer.
class CFixedLocaleInfo : public CLocaleInfo
{
public:
    explicit CFixedLocaleInfo(LCID lcid) : m_lcid(lcid) {}

    LCID UserDefaultLocale() const override { return m_lcid; }
    std::optional<QString> Value(LCID locale, LocaleItem item) const override;

    void Set(LocaleItem item, const QString& value) { m_values[item] = value; }
    void Remove(LocaleItem item) { m_values.erase(item); }

    static CFixedLocaleInfo UsEnglish();    // en-US
    static CFixedLocaleInfo German();       // de-DE
    static CFixedLocaleInfo French();       // fr-FR
    static CFixedLocaleInfo BritishEnglish(); // en-GB: day-month-year, 24-hour, metric

private:
    LCID m_lcid;
    std::map<LocaleItem, QString> m_values;
};

// Installs a locale service for the lifetime of the object and restores the
// previous one after (tests).
class CScopedLocaleInfo : public CServiceScope<CLocaleInfo>
{
public:
    explicit CScopedLocaleInfo(CLocaleInfo& info) : CServiceScope(SetLocaleInfo, &info) {}
};

// The helpers the formats use. LCID 0 with useUserDefault means the user's
// default locale.
int GetLocaleInt(LCID locale, LocaleItem item, int defaultValue);
// Month-day-year when the locale does not answer or answers no order.
DateOrder GetLocaleDateOrder(LCID locale);
QString GetLocaleString(LCID locale, LocaleItem item, const QString& defaultValue = {});
// The first character of the user's list separator ("," when none).
QChar GetListSeparator();
