#pragma once

#include "model/format/Locale.h"
#include "model/format/NumberFormat.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"

#include <ostream>

// Shows texts readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A formatter that loaded the user locale of a fixed locale table.
inline CNumberFormat UserFormat(CFixedLocaleInfo info)
{
    CScopedLocaleInfo scope(info);
    CNumberFormat format;
    format.LoadUserLocale();
    return format;
}

// The file form and three user locales side by side.
struct SFormatsByLocale {
    CNumberFormat file;
    CNumberFormat us = UserFormat(CFixedLocaleInfo::UsEnglish());
    CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    CNumberFormat french = UserFormat(CFixedLocaleInfo::French());
};

// Makes a locale with the given measurement system the application's locale
// for the lifetime of the object.
class CScopedApplicationLocale
{
public:
    explicit CScopedApplicationLocale(UnitSystem measurementSystem)
    {
        m_locale.SetMeasurementSystem(measurementSystem);
    }
    CScopedApplicationLocale(const CScopedApplicationLocale&) = delete;
    CScopedApplicationLocale& operator=(const CScopedApplicationLocale&) = delete;

private:
    CLocale m_locale;
    CServiceScope<CLocale> m_installed{SetApplicationLocale, &m_locale};
};
