#pragma once

#include "platform/LocaleInfo.h"

#include <QString>

// The user's measurement system, as the locale reports it.
enum class UnitSystem { Metric, UnitedStates };

// What the program keeps of the user's locale beside the formats: the
// measurement system, which picks the default unit of lengths (inches for
// U.S. users, millimetres for metric ones). The application's field
// catalogue derives from it and registers itself as the application locale.
class CLocale
{
public:
    // With fromLocale the user's settings are read, else the defaults.
    explicit CLocale(bool fromLocale = false);
    virtual ~CLocale();
    CLocale(const CLocale&) = default;
    CLocale& operator=(const CLocale&) = default;

    // Measurement system U.S.
    virtual void SetDefaults();
    // Defaults, then the settings of a locale; locale 0 with useUserDefault
    // is the user's default locale (without it, only the defaults).
    void LoadFromLocale(LCID locale, bool useUserDefault);

    UnitSystem MeasurementSystem() const { return m_measurementSystem; }
    void SetMeasurementSystem(UnitSystem system) { m_measurementSystem = system; }

private:
    UnitSystem m_measurementSystem = UnitSystem::UnitedStates;
};

// The application's locale: the one registered with SetApplicationLocale, or
// else one read from the user's locale on first use.
CLocale& ApplicationLocale();
// Registers the application's locale (not owned; must outlive its use), or
// returns to the user's locale with nullptr.
[[nodiscard]] CLocale* SetApplicationLocale(CLocale* locale);

// A locale setting cut to size - 1 characters, as a fixed buffer of that size
// holds it; length receives its length (0 for a size below 1).
QString GetLocaleStringBuf(LCID locale, LocaleItem item, const QString& defaultValue, int size, int& length);
